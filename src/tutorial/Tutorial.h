#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "core/Hooks.h"
#include "core/ManagerTutorialData.h"
#include "core/TutorialProgress.h"
#include "economy/EconomyHooks.h"
#include "managers/ManagerLinks.h"
#include "meta/OrderLinks.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "production/MillHooks.h"
#include "production/ProductionHooks.h"
#include "screens/ScreenTutorial.h"
#include "tutorial/TutorialContent.h"

namespace lw {

class Button;
class CameraController;
class CottonFarmTrolleyWorker;
class CottonFarmTrollyWorkerHandler;
class FarmScript;
class GameManager;
class IVipTutorialCue;
class MissionProgress;
class Node;
class PanZoom;
class TutorialView;
class Widget;
struct Runtime;

// The game's tutorial: the main tutorial of 22 steps (indices 0..21) that leads a new player from
// the first collectors to the sleeping farm trolley, and six side tutorials (packaging, manager,
// order, VIP ticket, prestige, loom purchase) that start when their feature first matters. A step
// shows a dialog and a hand, locks the HUD buttons and world tap areas that are not part of it,
// and waits for its dialog button or for the game event the stations and screens report through
// the interfaces below. The saved progress is GameDatabase::tutorialProgress, changed in place.
//
// One scene object; `instance` is the first one made. Owned by the scene's TutorialObjects; every
// reference is set by the scene builder and not owned. The destructor touches none of them.
class Tutorial : public Behaviour,
                 public ITutorialHook,
                 public IScreenTutorial,
                 public IProductionTutorial,
                 public IMillTutorial,
                 public IOrderTutorial,
                 public IUpgradeTutorial,
                 public IManagerTutorial {
public:
    static inline Tutorial* instance = nullptr;
    // The last index of the main tutorial; above it the main tutorial is over.
    static constexpr int kLastStep = TutorialProgress::kLastMainStep;
    static constexpr int kStepCount = kLastStep + 1;

    Tutorial(GameManager& manager, Runtime& runtime);
    ~Tutorial() override;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // --- scene content ---
    TutorialContent content;
    TutorialView* view = nullptr;  // the dialog holder, the pointing and direction hands
    float scaleDuration = 0.2f;

    // The HUD buttons it controls (any may be missing).
    struct Hud {
        Widget* setting = nullptr;
        Widget* mission = nullptr;  // the mission box
        Widget* missionReward = nullptr;
        Widget* machineShop = nullptr;
        Widget* statistics = nullptr;
        Widget* workerSleep = nullptr;
        Widget* manager = nullptr;
        Widget* shop = nullptr;
        Widget* order = nullptr;
        Widget* farmWorker = nullptr;
        Widget* vip = nullptr;
        Widget* doubleMoneyReward = nullptr;
        Widget* machine = nullptr;
        Widget* prestige = nullptr;
        // Shown from the start but kept locked while the main tutorial leads (until its last step
        // frees the HUD): sharing, the puzzle and time travel.
        Widget* share = nullptr;
        Widget* puzzle = nullptr;
        Widget* timeTravel = nullptr;
        std::vector<Widget*> All() const;
    } hud;

    // World tap areas: the camera's drag input (`planeMoveCollider`), the farm, every tutorial-gated
    // tap area, and the ones with their own rules. Each node's colliders (its own and its
    // descendants') are switched together.
    PanZoom* planeMoveCollider = nullptr;
    Node* farmCollider = nullptr;
    std::vector<Node*> colliders;
    // The world objects the scene data's hands name ("world:farm" points at worldTargets["farm"]).
    std::map<std::string, Node*> worldTargets;
    Node* managerArea = nullptr;
    Node* packagingWorkerCollider = nullptr;
    Node* loom3CashCollider = nullptr;
    Node* loom3MachineCollider = nullptr;
    Node* firstTrollyCollider = nullptr;  // the fourth gated area: the first farm trolley

    // The stations and screens the steps reach.
    CameraController* camera = nullptr;
    FarmScript* farm = nullptr;
    Node* farmFocus = nullptr;
    Node* firstBobbinMachine = nullptr;  // its focus point
    Node* firstBobbinMachineArrow = nullptr;
    Node* packagingWorkerArrow = nullptr;
    Node* packagingWorker = nullptr;
    Node* managerAreaArrow = nullptr;
    CottonFarmTrollyWorkerHandler* farmTrollyHandler = nullptr;
    MissionProgress* missions = nullptr;
    IVipTutorialCue* vip = nullptr;
    // The open panels, as CheckUIPanelIsOpen sees them and FindTutorial closes them.
    struct OpenPanel {
        std::string name;
        std::function<bool()> isOpen;
        std::function<void()> close;  // may be empty: the panel is not closed by a step
    };
    std::vector<OpenPanel> panels;
    // Screen actions the steps take.
    std::function<void()> openFarmScreen;         // collector-hire mode at index 5
    std::function<void()> closeFarmScreen;        // when it is open
    std::function<void(int tab)> openVehicleTab;  // index 9
    std::function<void()> closeVehicleScreen;
    std::function<void(bool locked)> lockMachineScreen;  // the machine screen's buttons
    std::function<void()> openManagerList;
    std::function<void()> closeMachineShop;
    std::function<void()> focusFirstLoom;
    std::function<bool()> isPackagingWorkerAwake;
    // The prestige button's shown state lives in the prestige manager, whose view shows the button
    // again every frame: hiding or showing it goes through here.
    std::function<void(bool shown)> showPrestigeButton;

    // --- flags ---
    bool hideMission = true;
    bool isOrderTutoril = false;
    bool isLoomMachinePurchaseTutorial = false;
    bool isFirstOrderClaim = false;
    struct HireCollector {
        bool isStartTutorial = false;
        bool isCompleteTutorial = false;
    } hireCollector;
    struct PurchaseFarmTrolly {
        bool isCompleteTutorial = false;
        bool isPurchaseScreenOpen = false;
    } purchaseFarmTrolly;
    struct SeedingTutorial {
        bool isStartTutorial = false;
        bool isCompleteSeedingTutorial = false;
    } seedingTutorial;

    TutorialProgress& Progress() const;
    int tutorialIndex() const;

    // --- main tutorial ---
    // Start-up (once, on the scene's first frame or the loader's first FindTutorial).
    void Start() override;
    void Update() override;
    // Adds `step` to the index unless it is -1, and writes "tutorialIndex" at once.
    void ChangeIndex(int step);
    // Shows the current step (see the step table in Tutorial.cpp).
    void FindTutorial();
    // The shown dialog's button, whichever tutorial it belongs to.
    void OnDialogButton();
    void OnClickFirstDialog();
    void OnClickSecondDialog();
    void OnClickThirdDialog();
    void OnClickFourthDialog();
    void OnClick6Dialog();
    void MachineUpgradeDialog01();
    void HireTreePlantDialog01();
    void HireTreePlantDialog03();
    void FarmTrollySleep();
    void HideAllDialog();

    // --- operations used by other parts ---
    void ShowTutorialHand(Widget* holder);
    void HideTutorialHand();
    void ShowHandForDirection(Node* worldObject);
    void HideDirectionHand();
    void EnableAllHudButton();
    void DisableAllHudButton();
    // Every gated tap area on, except the manager area until the manager tutorial is completed and
    // the third loom's areas while the prestige index is 0.
    void EnableAllCollider();
    void DisableAllCollider();
    // Scales every HUD button to 1 (show) or 0 over scaleDuration.
    void HudButtonAnimation(bool show);
    bool CheckUIPanelIsOpen() const;
    // A lesson leads now: the main tutorial runs, or a side tutorial is shown or waits for its
    // moment (the order and loom purchase lessons, the investor's arrival).
    bool LeadsNow() const;
    // Starts the first side tutorial waiting to start: packaging, manager, order, loom purchase, VIP
    // ticket (none while the main tutorial runs).
    void CheckAnyTutorialLeft() override;
    void SaveTutorialProcess();

    // --- steps reported by other parts ---
    void FarmTrollyPurchaseTutorial();
    void CompleteFarmTrollyPurchase();
    void CompleteSeedingTutorial() override;
    void StartOrderTutorial() override;
    void EnableAllButton();
    void SetManagerTutorialScreen();
    void UpdateManagerTutorialIndex() override;
    void SetWhiteClothTutorialScreen();
    void UpdateWhiteClothTutorialIndex();
    void SetVIPTicketTutorialScreen();
    void UpdateVipTicketsTutorialIndex();
    void SetPrestigeTuotiralScreen();
    void UpdatePrestigeTutorialIndex();
    void PurchaseLoomMachineTutorial();
    void PurchaseLoomMachineTutorial_2();
    void PurchaseLoomMachineTutorialComplete();
    void ManagerTutorialDialog_1();
    void WhiteWorkerClothTutorialDialog_1();
    void OnClickDialogVipTicketTutorial();
    void OnClickPrestigeTutorialDialog();

    // --- ITutorialHook ---
    void FindStep() override;
    void ArmLoomPurchaseTutorial() override {}
    void StartPrestigeTutorial() override;

    // --- IScreenTutorial ---
    void StopHudButtonAnimation() override;
    void ResumeHudButtonAnimation() override;
    void CheckPendingSteps() override { CheckAnyTutorialLeft(); }
    void NextStep() override;
    void ShowHand(Widget* target) override { ShowTutorialHand(target); }
    void HideHand() override { HideTutorialHand(); }
    void HideAllDialogs() override { HideAllDialog(); }
    void EnableWorldColliders(bool enabled) override;
    void CompleteFarmTrollyStep() override { CompleteFarmTrollyPurchase(); }
    bool IsCollectorTutorial() const override { return hireCollector.isStartTutorial; }
    void SetCollectorTutorial(bool on) override;
    bool IsSeedingTutorial() const override { return seedingTutorial.isStartTutorial; }
    void SetSeedingTutorial(bool on) override { seedingTutorial.isStartTutorial = on; }
    bool IsLoomPurchaseTutorial() const override { return isLoomMachinePurchaseTutorial; }
    void ShowLoomPurchaseStep() override { PurchaseLoomMachineTutorial_2(); }
    void CompleteLoomPurchaseStep() override { PurchaseLoomMachineTutorialComplete(); }

    // --- IProductionTutorial ---
    void StartFarmTrollyPurchaseTutorial() override { FarmTrollyPurchaseTutorial(); }
    void AdvanceTutorial() override { NextStep(); }
    void EndTrollyWakeStep() override;

    // --- IMillTutorial ---
    bool IsAnyPanelOpen() const override { return CheckUIPanelIsOpen(); }
    bool IsLoomPurchaseTutorialOn() const override { return isLoomMachinePurchaseTutorial; }
    void StartLoomPurchaseTutorial() override;
    void HideFarmPanelAndAdvance() override;
    TutorialStatus PackagingTutorialStatus() const override;
    void SetPackagingTutorialStatus(TutorialStatus status) override;
    void ShowWhiteClothTutorialScreen() override { SetWhiteClothTutorialScreen(); }

    // --- IOrderTutorial ---
    void OnOrderPanelOpening() override;
    void OnOrderPanelClosed() override;
    void SetFirstOrderClaim() override { isFirstOrderClaim = true; }

    // --- IUpgradeTutorial ---
    void OnBobbinIncomeLevel(int level) override;

    // --- IManagerTutorial ---
    bool IsManagerTutorialStarted() const override;
    int ManagerTutorialIndex() const override;
    void HideManagerAreaArrow() override;
    void StopCameraFollow() override;

    // The world tap on the sleeping packaging worker while its tutorial runs.
    void OnPackagingWorkerTapped();
    // A tap met a switched-off tap area (the registered node, the window position): a padlock shows
    // there when the area is one this tutorial gates, so the player sees it is locked for now.
    void OnLockedTap(Node* area, Vec2 screenPoint);
    Subscription lockedTap;  // to the world taps' locked-tap event (the scene's builder sets it)

private:
    enum class Side { Packaging, Manager, Order, VipTicket, Prestige, LoomPurchase };
    void Begin();
    void RunStep(int index);
    void Milestone(int number);
    void ShowStepDialog(const TutorialStepContent& step);
    void ShowStepHand(const TutorialStepContent& step);
    void CloseOpenPanels();
    void SetShown(Widget* w, bool shown);
    void SetButtonInteractable(Widget* w, bool on);
    void LockSideButtons(bool locked);
    void SetCollider(Node* node, bool enabled);
    void FocusCamera(Node* target);
    void FreeCamera();
    void AfterMainStep();
    ManagerTutorialData& Record(Side side) const;
    const std::vector<TutorialStepContent>& SideContent(Side side) const;
    void ShowSide(Side side);
    void AdvanceSide(Side side);
    void CompleteSide(Side side, int milestone);
    void StartSideSteps(Side side);
    void LoadSideRecords();

    GameManager& manager_;
    Runtime& runtime_;
    bool begun_ = false;
    // The side tutorial whose dialog is shown; none while the main tutorial's is.
    std::optional<Side> shownSide_;
    // The VIP-ticket tutorial has begun and waits for the investor to reach the office.
    bool vipArrivalPending_ = false;
};

}  // namespace lw
