#pragma once

namespace lw {

class GameScene;
class ScreenObjects;
struct PlatformServices;

// Builds the camera controller and its two inputs, the world tap input and world-button manager,
// the general pop-up, the settings screen, the gameplay screen's HUD buttons, the notification
// housekeeping and the sharing control, lays their widgets out for a portrait 720x1280 canvas and
// wires them into the scene: the camera rig gets its offset parent, the world inputs are registered
// with the input router, the notification script becomes a behaviour and the game manager's
// notification hook, and the pop-up goes on top of the UI tree. The objects are kept by a
// ScreenObjects holder in the UI tree. Building a scene twice builds nothing the second time.
void BuildScreens(GameScene& scene, const PlatformServices& services);

// The holder made by BuildScreens; null before.
ScreenObjects* FindScreenObjects(GameScene& scene);

}  // namespace lw
