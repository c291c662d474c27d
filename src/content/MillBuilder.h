#pragma once
#include <filesystem>

namespace lw {

class GameScene;
class MillObjects;

// Builds the mill from assets/scene/mill.json: the two bobbin machines with their three level
// models, operators, input and output slots and store-income signs, the bobbin forklift and the
// bobbin store, the three looms (hidden until bought) with their models, operators, slots, bases
// and signs, the two loom workers, the white cloth worker and warehouse, the packaging worker and
// area, and the delivery truck with its packages; low-poly models from primitives, the paths
// every mover travels, and the animators of the data. The stations become behaviours of the scene;
// MillObjects goes into the game manager's station restore in front of the restore installed so far
// (whose calls it passes on first), so call this after the factory's builder. When the factory,
// the orders or the economy are already built, they are wired in: the factory cotton storage
// worker feeds these machines over its own legs, the order panel reaches the warehouse, the
// packaging worker and the truck, and the machine upgrades reach the models. Everything is kept by
// a MillObjects holder in the UI tree. Building a scene twice builds nothing the second time.
// Throws std::runtime_error naming the file and key when the scene data is missing or wrong.
void BuildMill(GameScene& scene);
void BuildMill(GameScene& scene, const std::filesystem::path& millJson);

// The holder made by BuildMill; null before.
MillObjects* FindMillObjects(const GameScene& scene);

}  // namespace lw
