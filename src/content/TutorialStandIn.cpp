/*
 * Answers two tutorial hooks without showing anything: one moves the tutorial index past the main
 * steps, the other pays the opening money.
 */
#include "content/TutorialStandIn.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"

namespace lw {

void TutorialStandIn::FindStep() {
    GameDatabase& db = manager_.Database();
    int& index = db.tutorialProgress.tutorialIndex;
    // Leaves a negative index alone, and one from 22 up, so repeated calls change nothing more.
    if (index < 0 || index >= kMainTutorialDone) return;
    index = kMainTutorialDone;
    // The tutorial shows the missions half-way through; past it they are shown.
    db.gameData.isMissionHide = false;
}

void TutorialStandIn::NewGameStarted() {
    if (manager_.Database().prestigeData.index != 0) return;
    manager_.Gameplay().AddIncome(kOpeningGrant);
    Log::Info("New game without a tutorial: the opening's grants ({}) are paid at the start",
              kOpeningGrant.ToString());
}

}  // namespace lw
