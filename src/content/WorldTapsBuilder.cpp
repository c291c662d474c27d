#include "content/WorldTapsBuilder.h"

#include "content/GameScene.h"

namespace lw {

void BuildWorldTaps(GameScene& /*scene*/) {}

}  // namespace lw
