/*
 * Registers the listed SoundController paths as sources of the recording audio service when the
 * bundle is constructed, before any View() can be taken from it.
 */
#include "content/HeadlessServices.h"

#include "services/SoundController.h"

namespace lw {

HeadlessServices::HeadlessServices() {
    for (const char* path :
         {SoundController::kBgSoundPath, SoundController::kButtonClickPath, SoundController::kGrowClickPath,
          SoundController::kParticlesPath, SoundController::kMachineIncomePath,
          SoundController::kCashCollectionPath, SoundController::kPurchasePath})
        audio.AddSource(path);
}

}  // namespace lw
