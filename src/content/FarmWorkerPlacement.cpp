/*
 * Forwards each hire to the matching manager's SpawnPlayer with argument 0, and does nothing when
 * the farm has no such manager.
 */
#include "content/FarmWorkerPlacement.h"

#include "production/CropPlayerManager.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"

namespace lw {

void FarmWorkerPlacement::PlaceCollector() {
    if (production_.cropPlayerManager) production_.cropPlayerManager->SpawnPlayer(0);
}

void FarmWorkerPlacement::PlaceSeeder() {
    if (production_.seederManager) production_.seederManager->SpawnPlayer(0);
}

}  // namespace lw
