#include "content/MachineScreenBuilder.h"

#include "content/GameScene.h"

namespace lw {

void BuildMachineScreen(GameScene& /*scene*/) {}

}  // namespace lw
