#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "currency/IdleCurrency.h"
#include "meta/VIPCarPathFollower.h"
#include "meta/VIPInvestorPathFollower.h"
#include "meta/VipTutorialCue.h"
#include "platform/base/Event.h"
#include "platform/base/Routine.h"
#include "platform/base/RoutineRunner.h"
#include "platform/scene/Animator.h"

namespace lw {

class Button;
class GameManager;
class Node;
class SplinePath;
class Text;
class TireRotate;
class Widget;
struct Runtime;

// The visiting investor. After a countdown of `waitTime` minutes a car drives in from the edge of
// the works to the office, the investor walks to the office and the HUD's VIP button appears. The
// button (or a tap on the investor) opens the VIP panel with an offer drawn between 1000 and 1501
// (not scaled by the factory's income). Accepting asks for a rewarded video; only a video watched
// to the end pays the offer into the money, counts `vipAcceptCount` and starts the next countdown.
// Declining pays nothing, counts `vipRejectCount`, plays the investor's angry state and, 5 s later,
// starts the next countdown. Either way the investor walks back, the car backs out and drives home.
// The countdown thus starts at an accept or 5 s after a decline, so with `waitTime` 2 the next car
// sets off 120 s after an accept and 125 s after a decline. A visit is not saved: after a restart
// visits begin again when the tutorial (or its stand-in) starts the countdown.
//
// Visit: hidden, counting down → car arriving → investor walking in → waiting at the office
// (VIP button shown) → panel open → accepted or declined → investor walking out → car reversing
// → car driving home → hidden.
//
// Owned by the scene's VipObjects holder; the nodes, paths and widgets belong to the scene, which
// outlives it. Pending calls and the countdown are cancelled with it; the destructor touches
// only the runtime (the game manager may be gone by then).
class VIPHandler : public Behaviour, public IVipTutorialCue {
public:
    static constexpr float kMinAmount = 1000.0f;
    static constexpr float kMaxAmount = 1501.0f;
    static constexpr float kLegDelay = 1.0f;     // between the car's and the investor's legs
    static constexpr float kHideDelay = 0.7f;    // the investor gets in before he disappears
    static constexpr float kRejectDelay = 5.0f;  // the angry investor waits before he leaves

    explicit VIPHandler(GameManager& manager);
    ~VIPHandler() override;
    VIPHandler(const VIPHandler&) = delete;
    VIPHandler& operator=(const VIPHandler&) = delete;

    // Minutes between visits (scene data; 2 at construction).
    float waitTime = 2.0f;
    // The offer on the panel.
    IdleCurrency randomeValue;

    // --- scene references (any may be null) ---
    Widget* vipPanel = nullptr;
    Text* amountText = nullptr;
    Button* acceptButton = nullptr;
    Button* rejectButton = nullptr;
    Button* vipButton = nullptr;       // on the HUD
    Widget* particleHolder = nullptr;  // where the cash effect of an accept starts
    Node* investor = nullptr;          // its collider is the world tap target
    Node* angryMarker = nullptr;       // shown while the angry state plays
    Node* car = nullptr;
    std::vector<TireRotate*> tyres;
    Animator investorAnimator;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string engryAnimationName = "Angry";
    SplinePath* car_goingToFectoryPath = nullptr;
    SplinePath* car_reversePath = nullptr;
    SplinePath* car_goingToHome = nullptr;
    SplinePath* vip_carToOfficePath = nullptr;
    SplinePath* vip_officeToCarPath = nullptr;
    // The tutorial's HUD animation: hides (false) or shows (true) the HUD buttons.
    std::function<void(bool)> hudButtonAnimation;

    // Subscribes the buttons that are set.
    void Bind();
    void Update() override;

    // --- the visit ---
    // Restarts the countdown: the investor's collider off, `waitTime` x 60 s, then the car sets
    // off and the collider is on again. A countdown that ends while a visit is still waiting for
    // its answer sends no second car (that visit's answer starts the next countdown).
    void StartCountDown();
    void Car_GoingToFactory();
    void Car_Reverse();
    void Car_GoingToHome();
    void VIP_CarToOffice();
    void VIP_OfficeToCar();
    void OnCarPathComplete();
    void OnInvestorPathComplete();

    // --- the panel ---
    // The HUD button: a press pulse, the click sound and a haptic tap, then Init().
    void OnClickVIP();
    // Hides the VIP button, shows the panel with a new offer, hides the HUD buttons. A world tap
    // on the investor calls it directly.
    void Init();
    // Turns the investor's collider off and, after the button's pulse, asks for a rewarded video.
    // With no video to show nothing else happens: the panel stays open.
    void OnClickAccept();
    // The video's reward. Ignored unless the panel is open and not declined (a reward arriving
    // later, for a video asked for elsewhere, must not pay the offer twice).
    void OnAcceptReward();
    // Settles the offer: once pressed, an accept still in its button press asks for no video.
    void OnclickRejct();

    // --- queries ---
    bool IsPanelShown() const { return panelShown_; }
    bool IsCountingDown() const;
    bool IsInvestorTappable() const;
    VIPCarPathFollower& CarFollower() { return carFollower_; }
    VIPInvestorPathFollower& InvestorFollower() { return investorFollower_; }

    // --- the VIP-ticket tutorial ---
    void ShowVipForTutorial() override { Car_GoingToFactory(); }
    Node* VipTapTarget() const override;
    bool IsVipAtOffice() const override { return atOffice_; }
    bool IsVisitUnderway() const override { return visitOpen_; }
    void StartVipCountdown() override;

private:
    Routine CountDown();
    void SetInvestorTappable(bool on);
    void SpinTyres(bool on);
    void ShowPanel(bool on);
    void Pulse(Button* button, std::function<void()> then);
    void PlayInvestor(const std::string& state);

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the manager does not outlive this)
    VIPCarPathFollower carFollower_;
    VIPInvestorPathFollower investorFollower_;
    RoutineHandle countDown_{};
    bool panelShown_ = false;
    bool declining_ = false;  // No Thanks pressed: the offer is settled, an accept asks no video
    bool visitOpen_ = false;  // from the car setting off until the offer is answered
    bool atOffice_ = false;   // the investor stands at the office, not yet answered
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
