#pragma once

namespace lw {

class FarmScreenObjects;
class GameScene;

// Builds the farm screen and the machine shop with their HUD buttons ("FarmButton", "ShopButton")
// into the game scene, laid out for a portrait 720x1280 canvas above the HUD, and makes a tap on
// the farm in the world open the farm screen. Both are kept by a FarmScreenObjects holder in the
// UI tree. Needs the screens, economy, farm, mill and missions built before (any of them missing
// leaves that link out). Idempotent.
void BuildFarmScreens(GameScene& scene);

// The holder made by BuildFarmScreens; null before.
FarmScreenObjects* FindFarmScreenObjects(GameScene& scene);

}  // namespace lw
