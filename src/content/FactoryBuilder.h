#pragma once
#include <filesystem>

namespace lw {

class GameScene;
class ProductionObjects;

// Builds the factory's first production stations from assets/scene/factory.json: the farm plots
// with their three-stage plants and buds, the farm storage and its slots, the collector and sower
// templates, the farm's trigger and tap area, every farm trolley (hidden until bought) with its
// four legs, fork places, wheels and sleep look, the factory cotton storage, its worker with its
// seven legs, and a placeholder for the first bobbin machine; low-poly models from primitives.
// The stations become behaviours of the scene, their restore goes into the game manager's hooks
// (chained in front of any restore already there), the wake button and sleep notification go
// on the gameplay screen, and, when the screens are already built, the camera follow and the world
// taps on the farm and the trolleys are wired. Everything is kept by a ProductionObjects holder in
// the UI tree.
// Building a scene twice builds nothing the second time. Throws std::runtime_error naming the file
// and key when the scene data is missing or wrong.
void BuildFactory(GameScene& scene);
// The same from a given scene data file.
void BuildFactory(GameScene& scene, const std::filesystem::path& factoryJson);

// The holder made by BuildFactory; null before.
ProductionObjects* FindProductionObjects(GameScene& scene);

}  // namespace lw
