#pragma once

namespace lw {

class Scene;

// A small still life of every primitive the renderer draws, for looking at the renderer on its
// own (`--render-check`): a crate, a machine drum with a cone roof, a tree, a worker, a truck made
// of parts with turned wheels, a path plane, a sign quad and a floating coin sprite, placed in view
// of the game's camera with colliders named after them (RenderCheck/Crate, …) so that scripts can
// tap them. Not game content: nothing in the game refers to them.
void AddRenderCheckObjects(Scene& world);

}  // namespace lw
