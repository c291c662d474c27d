/*
 * Takes the two money offers by calling the game's own handlers and keeps a tally of what they
 * gave. A time travel spans several calls of Take(): one opens and starts it, a later one books
 * the result and presses OK. A visitor's money is not booked on accepting; Observe() finds it by
 * comparing the saved accept count with vipAccepts.
 */
#include "sim/SimulationOffers.h"

#include "ads/AdsManager.h"
#include "content/GameScene.h"
#include "content/TimeTravelBuilder.h"
#include "content/VipBuilder.h"
#include "core/GameDatabase.h"
#include "economy/FreeTimeTravelClock.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/ui/Button.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "screens/TimeTraveledView.h"

namespace lw {

// The accept count at construction becomes the base, so visitors accepted earlier are not counted
// here.
SimulationOffers::SimulationOffers(GameScene& scene)
    : scene_(scene), vipAcceptBase_(scene.gameDatabase->gameData.vipAcceptCount) {}

void SimulationOffers::Take() {
    TakeVip();
    TakeTimeTravel();
}

void SimulationOffers::TakeVip() {
    VipObjects* objects = FindVipObjects(scene_);
    if (!objects || !objects->vipHandler) return;
    VIPHandler& vip = *objects->vipHandler;
    if (!vip.IsPanelShown() && vip.vipButton && vip.vipButton->IsActiveSelf()) vip.Init();
    if (!vip.IsPanelShown()) return;
    // With no video to watch a player says no thanks rather than leave the panel open.
    if (AdsManager::instance && AdsManager::instance->IsRewardVideoAvailable())
        vip.OnClickAccept();
    else
        vip.OnclickRejct();
}

void SimulationOffers::Observe() {
    VipObjects* objects = FindVipObjects(scene_);
    // With a base of 4, a saved count of 6 and vipAccepts at 1, accepted is 2 and one payment is
    // new.
    const int accepted = scene_.gameDatabase->gameData.vipAcceptCount - vipAcceptBase_;
    if (!objects || !objects->vipHandler || accepted <= vipAccepts) return;
    // The offer stays on the handler until the next visit draws a new one.
    vipMoney += objects->vipHandler->randomeValue.RealValue() * (accepted - vipAccepts);
    vipAccepts = accepted;
}

void SimulationOffers::TakeTimeTravel() {
    TimeTravelScreens* screens = FindTimeTravelScreens(scene_);
    if (!screens) return;
    if (TimeTraveledView* popup = screens->timeTravelledScript) {
        // A travel still playing also keeps a new one from being opened, since this returns before
        // the code below.
        if (!popup->IsResultShown()) return;
        ++timeTravels;
        timeTravelMoney += popup->amount.RealValue();
        popup->OkButtonClicked();
        return;
    }
    if (screens->timeTravelScript || !FreeTimeTravelClock::IsAvailable(scene_.data)) return;
    screens->OpenTimeTravel();
    if (screens->timeTravelScript) screens->timeTravelScript->OnTutorialFreeTimeTravelButtonClicked();
}

}  // namespace lw
