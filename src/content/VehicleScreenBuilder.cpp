#include "content/VehicleScreenBuilder.h"

#include "content/GameScene.h"

namespace lw {

void BuildVehicleScreen(GameScene& /*scene*/) {}

}  // namespace lw
