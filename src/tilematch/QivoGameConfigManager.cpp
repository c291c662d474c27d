/*
 * Defines the one shared configuration, filled with the defaults at startup.
 */
#include "tilematch/QivoGameConfigManager.h"

namespace lw {

QivoGameConfig QivoGameConfigManager::Config = QivoGameConfig::Default();

}  // namespace lw
