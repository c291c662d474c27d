#include "content/PrestigePanelBuilder.h"

#include "content/GameScene.h"

namespace lw {

void BuildPrestigePanel(GameScene& /*scene*/) {}

}  // namespace lw
