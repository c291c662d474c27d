/*
 * Runs a visit as a chain in which each step starts the next: the CountDown routine sends the car,
 * and the end of a leg comes back through OnCarPathComplete or OnInvestorPathComplete, which
 * schedules the following leg. The chain pauses at the office until the panel is answered;
 * OnAcceptReward or OnclickRejct then starts the walk back and a new countdown. Four flags tie the
 * two halves together: visitOpen_ and atOffice_ for the visit, panelShown_ and declining_ for the
 * offer. Bind must run once the scene references are set, and Update drives both followers and the
 * animator.
 */
#include "meta/VIPHandler.h"

#include <string>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpinTire.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "services/AnalyticsEvents.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {
namespace {

void ClickAndHaptic() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();
}

}  // namespace

VIPHandler::VIPHandler(GameManager& manager)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      carFollower_(*this, nullptr),
      investorFollower_(*this, nullptr) {}

// Scheduled calls and the countdown routine hold a bare `this`, so both are cancelled by owner
// before the members go.
VIPHandler::~VIPHandler() {
    runtime_.scheduler.CancelOwner(this);
    runtime_.routines.StopOwner(this);
}

void VIPHandler::Bind() {
    // A button that is null at this point gets no handler, even if it is set later.
    auto bind = [this](Button* b, void (VIPHandler::*handler)()) {
        if (b) subscriptions_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(vipButton, &VIPHandler::OnClickVIP);
    bind(acceptButton, &VIPHandler::OnClickAccept);
    bind(rejectButton, &VIPHandler::OnclickRejct);
    // The followers are constructed with a null mover, because the scene fills in `car` and
    // `investor` only afterwards.
    carFollower_.follower.SetMover(car);
    investorFollower_.follower.SetMover(investor);
}

void VIPHandler::Update() {
    const float dt = runtime_.clock.DeltaTime();
    carFollower_.Update(dt);
    investorFollower_.Update(dt);
    investorAnimator.Update(dt);
    if (angryMarker) {
        const bool angry = investorAnimator.IsInState(engryAnimationName);
        if (angryMarker->IsActive() != angry) angryMarker->SetActive(angry);
    }
}

// --- the visit -------------------------------------------------------------------------------------

void VIPHandler::StartCountDown() {
    // Stopping the old routine first makes a restart count the full time again; otherwise the
    // earlier one could still send a car ahead of it.
    if (countDown_) runtime_.routines.Stop(countDown_);
    countDown_ = runtime_.routines.Start(this, CountDown());
}

void VIPHandler::StartVipCountdown() {
    // A restart in mid-visit would switch off the collider of an investor who is still waiting for
    // an answer.
    if (!visitOpen_) StartCountDown();
}

Routine VIPHandler::CountDown() {
    SetInvestorTappable(false);
    co_await Seconds{waitTime * 60.0f};
    // Checked after the wait, because ShowVipForTutorial can open a visit while the countdown
    // runs.
    if (visitOpen_) co_return;  // one visit at a time
    Car_GoingToFactory();
    SetInvestorTappable(true);
}

bool VIPHandler::IsCountingDown() const { return countDown_ && runtime_.routines.IsRunning(countDown_); }

void VIPHandler::Car_GoingToFactory() {
    visitOpen_ = true;
    atOffice_ = false;
    SpinTyres(true);
    if (car) car->SetActive(true);
    carFollower_.follower.SetMover(car);
    carFollower_.StartLeg(car_goingToFectoryPath);
}

void VIPHandler::Car_Reverse() {
    SpinTyres(true);
    // Applies to this leg only: Car_GoingToHome sets Stop again, and Car_GoingToFactory relies on
    // that, as it sets no mode itself.
    carFollower_.SetEndMode(PathEndMode::Back);
    carFollower_.StartLeg(car_reversePath);
}

void VIPHandler::Car_GoingToHome() {
    SpinTyres(true);
    carFollower_.SetEndMode(PathEndMode::Stop);
    carFollower_.StartLeg(car_goingToHome);
}

void VIPHandler::VIP_CarToOffice() {
    if (investor) investor->SetActive(true);
    PlayInvestor(walkAnimationName);
    carFollower_.SetEndMode(PathEndMode::Stop);
    investorFollower_.follower.SetMover(investor);
    investorFollower_.StartLeg(vip_carToOfficePath);
}

void VIPHandler::VIP_OfficeToCar() {
    PlayInvestor(walkAnimationName);
    investorFollower_.StartLeg(vip_officeToCarPath);
}

// The leg is recognised by comparing path pointers, so the car's three paths must be different
// objects; if two were the same, the earlier branch would win.
void VIPHandler::OnCarPathComplete() {
    SpinTyres(false);
    Scheduler& scheduler = runtime_.scheduler;
    SplinePath* ended = carFollower_.Path();
    if (ended == car_goingToFectoryPath) {
        carFollower_.ClearPath();
        scheduler.After(this, kLegDelay, [this] { VIP_CarToOffice(); });
    } else if (ended == car_reversePath) {
        scheduler.After(this, kLegDelay, [this] { Car_GoingToHome(); });
    } else if (ended == car_goingToHome) {
        if (car) car->SetActive(false);
    }
}

void VIPHandler::OnInvestorPathComplete() {
    SpinTyres(false);
    Scheduler& scheduler = runtime_.scheduler;
    SplinePath* ended = investorFollower_.Path();
    if (ended == vip_carToOfficePath) {
        investorFollower_.ClearPath();
        // The offer may already be settled on arrival: Init can open the panel while he walks in,
        // and after a decline he keeps walking for up to 5 s. visitOpen_ is false by then, so he
        // is neither marked as waiting nor made tappable.
        atOffice_ = visitOpen_;
        SetInvestorTappable(atOffice_);
        if (vipButton) vipButton->SetActive(true);
        PlayInvestor(idleAnimationName);
    } else if (ended == vip_officeToCarPath) {
        investorFollower_.ClearPath();
        scheduler.After(this, kLegDelay, [this] { Car_Reverse(); });
        PlayInvestor(idleAnimationName);
        // He disappears 0.7 s after reaching the car and the car reverses at 1.0 s, so kHideDelay
        // has to stay below kLegDelay.
        scheduler.After(this, kHideDelay, [this] {
            if (investor) investor->SetActive(false);
        });
    }
}

// --- the panel -------------------------------------------------------------------------------------

void VIPHandler::OnClickVIP() {
    Pulse(vipButton, [this] {
        ClickAndHaptic();
        Init();
    });
}

void VIPHandler::Init() {
    // The flag belongs to one offer; left over from an earlier decline, it would block both
    // answers to this one.
    declining_ = false;
    if (vipButton) vipButton->SetActive(false);
    ShowPanel(true);
    const float drawn = runtime_.random.Range(kMinAmount, kMaxAmount);
    // The text shows this value and OnAcceptReward pays it, so the two agree.
    randomeValue = IdleCurrency(drawn);
    if (amountText) amountText->text = randomeValue.ToStringInCurrency();
    if (hudButtonAnimation) hudButtonAnimation(false);
}

void VIPHandler::OnClickAccept() {
    if (!panelShown_) return;
    // Keeps a tap on the investor from calling Init and drawing another amount while this one is
    // being answered.
    SetInvestorTappable(false);
    Pulse(acceptButton, [this] {
        if (!panelShown_ || declining_) return;  // declined during the pulse
        if (!AdsManager::instance || !AdsManager::instance->ShowRewardAd([this] { OnAcceptReward(); }))
            Log::Info("VIP offer: no rewarded video to show");
    });
}

void VIPHandler::OnAcceptReward() {
    if (!panelShown_ || declining_) {
        Log::Info("VIP reward ignored: the offer is no longer open");
        return;
    }
    ClickAndHaptic();
    // If visitOpen_ stayed true, the countdown started below would end without sending a car.
    visitOpen_ = atOffice_ = false;
    GameData& data = manager_.Database().gameData;
    data.vipAcceptCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::vip, AnalyticsEvents::vip_accept,
                                     std::to_string(data.vipAcceptCount));
    GameplayView& hud = manager_.Gameplay();
    if (particleHolder)
        manager_.ShowParticle(ParticleTypes::CashCollectEffect, particleHolder, hud.incomeText);
    hud.AddIncome(randomeValue);
    StartCountDown();
    // Also clears panelShown_, so a second reward call stops at the check at the top.
    ShowPanel(false);
    VIP_OfficeToCar();
    if (hudButtonAnimation) hudButtonAnimation(true);
    manager_.RequestSave();  // a claim: saved in full soon
}

void VIPHandler::OnclickRejct() {
    if (!panelShown_ || declining_) return;
    // Set before the pulse rather than after it, so that an accept or a reward arriving meanwhile
    // already sees the decline.
    declining_ = true;
    SetInvestorTappable(false);
    Pulse(rejectButton, [this] {
        if (!panelShown_) return;
        ClickAndHaptic();
        visitOpen_ = atOffice_ = false;
        GameData& data = manager_.Database().gameData;
        data.vipRejectCount += 1;
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::vip, AnalyticsEvents::vip_reject,
                                         std::to_string(data.vipRejectCount));
        PlayInvestor(engryAnimationName);
        ShowPanel(false);
        if (hudButtonAnimation) hudButtonAnimation(true);
        runtime_.scheduler.After(this, kRejectDelay, [this] {
            StartCountDown();
            VIP_OfficeToCar();
        });
        manager_.RequestSave();
    });
}

// Looks at the collider alone, so it can be true while the investor's node is hidden; VipTapTarget
// tests the opposite half, visibility without the collider.
bool VIPHandler::IsInvestorTappable() const {
    return investor && investor->collider && investor->collider->enabled;
}

Node* VIPHandler::VipTapTarget() const {
    return investor && investor->IsActiveInHierarchy() ? investor : nullptr;
}

// --- helpers -------------------------------------------------------------------------------------

void VIPHandler::SetInvestorTappable(bool on) {
    if (investor && investor->collider) investor->collider->enabled = on;
}

void VIPHandler::SpinTyres(bool on) {
    if (on)
        SpinTire::StartRotate(tyres);
    else
        SpinTire::StopRotate(tyres);
}

void VIPHandler::ShowPanel(bool on) {
    // Recorded even without a panel widget, since the accept and decline checks depend on this
    // flag and not on the widget.
    panelShown_ = on;
    if (!vipPanel) return;
    vipPanel->SetActive(on);
    if (on) vipPanel->BringToFront();
}

// Without a button or the effects helper, `then` runs at once, inside the caller, so callers must
// set their flags before calling.
void VIPHandler::Pulse(Button* button, std::function<void()> then) {
    if (button && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*button, std::move(then));
    else
        then();
}

// An unknown state name leaves the animation as it is; the visit still goes on, because path ends
// and timers drive it.
void VIPHandler::PlayInvestor(const std::string& state) {
    if (investorAnimator.HasState(state)) investorAnimator.Play(state);
}

}  // namespace lw
