#include "content/FarmScreenBuilder.h"

#include "content/GameScene.h"

namespace lw {

void BuildFarmScreens(GameScene& /*scene*/) {}

}  // namespace lw
