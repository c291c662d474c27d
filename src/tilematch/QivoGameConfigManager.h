#pragma once
#include "tilematch/QivoGameConfig.h"

namespace lw {

// Process-wide holder of the configuration in force. Each opening of the mini-game resets it to
// QivoGameConfig::Default().
class QivoGameConfigManager {
public:
    static QivoGameConfig Config;
    static void UpdateConfig(const QivoGameConfig& config) { Config = config; }
};

}  // namespace lw
