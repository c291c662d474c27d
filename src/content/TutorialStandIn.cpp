#include "content/TutorialStandIn.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"

namespace lw {

void TutorialStandIn::FindStep() {
    int& index = manager_.Database().tutorialProgress.tutorialIndex;
    if (index >= 0 && index < kMainTutorialDone) index = kMainTutorialDone;
}

void TutorialStandIn::NewGameStarted() {
    if (manager_.Database().prestigeData.index != 0) return;
    manager_.Gameplay().AddIncome(kOpeningGrant);
    Log::Info("New game without a tutorial: the opening's grants ({}) are paid at the start",
              kOpeningGrant.ToString());
}

}  // namespace lw
