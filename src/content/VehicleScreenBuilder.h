#pragma once

namespace lw {

class GameScene;
class VehicleScreenObjects;

// Builds the vehicle screen (six tabs: farm trolley, factory trolley, bobbin storage, loom
// storage, white-cloth storage, packaging) into the gameplay screen, laid out for a portrait
// 720x1280 canvas above the HUD, with its HUD button ("VehicleButton") and the farm-trolley
// manager pop-up, and makes the world-button manager's vehicle taps open it on their tab. The
// screen is kept by a VehicleScreenObjects holder in the UI tree. Needs the screens, managers,
// farm and mill built before (any of them missing leaves that link out). Idempotent.
void BuildVehicleScreen(GameScene& scene);

// The holder made by BuildVehicleScreen; null before.
VehicleScreenObjects* FindVehicleScreenObjects(const GameScene& scene);

}  // namespace lw
