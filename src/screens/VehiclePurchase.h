#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/MainTutorialStep.h"
#include "core/Types.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Event.h"
#include "screens/VehicleScreenWidgets.h"

namespace lw {

struct GameData;
struct TutorialProgress;
struct Runtime;
class BobbinStorageWorker;
class CottonFarmTrollyWorkerHandler;
class CottonStorageWorker;
class GameManager;
class IScreenTutorial;
class LoomWorkerHandler;
class ManagerHandler;
class Node;
class ScreenTutorialHook;
class TrollyManager;
class WhiteClothWorker;
class WorldButtonManager;

// The vehicle screen: buys farm trolleys and upgrades the workers that carry goods between the
// stations (factory trolley, bobbin storage worker, loom workers, white-cloth worker), and shows
// the farm-trolley and packaging lines with their managers. Six tabs in a fixed order: 0 farm
// trolley, 1 factory trolley, 2 bobbin storage, 3 loom storage, 4 white-cloth storage,
// 5 packaging. Every value it changes lives in GameData; the screen keeps only the selected tab
// and the trolley manager of the shown tab.
//
// The actions (OnClick...) are what the screen's buttons do and are also callable headless (the
// balance bot uses them): a purchase that is not offered right now does nothing, and a purchase is
// checked again when its press pulse ends, so a repeated or stale call never pays twice or pays
// what the money does not cover. Without a button widget the pulse is skipped and the step runs
// at once. A purchase step saves the game (except the farm-trolley purchase) and refills the tab
// 0.1 s later.
//
// Every widget, station and service pointer is optional and not owned; the scene builder sets
// them. Owned by the scene's vehicle-screen objects; it outlives the game manager there, so its
// destructor only cancels its own pending calls.
class VehiclePurchase {
public:
    static constexpr int kTabCount = VehicleScreenWidgets::kTabCount;
    static constexpr float kRefillDelay = 0.1f;
    // Tutorial steps that lock the screen to the first farm-trolley purchase.
    static constexpr int kTutorialOpenIndex = static_cast<int>(MainTutorialStep::OpenVehicleScreen);
    static constexpr int kTutorialPurchaseIndex = static_cast<int>(MainTutorialStep::BuyFarmTrolley);
    static constexpr int kTutorialGrant = 100;
    // The farm-trolley dummy button covers the manager picture up to this many deliveries.
    static constexpr int kDummyButtonLastDelivery = 39;
    // The white-cloth worker carries one more item every this many levels.
    static constexpr int kWhiteClothCapacityAddLimit = 5;

    VehiclePurchase(GameManager& manager, CottonFarmTrollyWorkerHandler* farmTrollyHandler);
    ~VehiclePurchase();
    VehiclePurchase(const VehiclePurchase&) = delete;
    VehiclePurchase& operator=(const VehiclePurchase&) = delete;

    // --- state ---
    int index = 0;                           // the selected tab
    TrollyManager* trollyManager = nullptr;  // the manager of the shown tab (tabs 0 and 5)

    // --- scene references ---
    VehicleScreenWidgets widgets;
    Button* hudButton = nullptr;  // the HUD vehicle button (OnClickOpen pulses it)
    CottonFarmTrollyWorkerHandler* farmTrollyHandler = nullptr;
    CottonStorageWorker* cottonStorageWorker = nullptr;  // the factory trolley
    BobbinStorageWorker* bobbinStorageWorker = nullptr;
    LoomWorkerHandler* loomWorkerHandler = nullptr;
    WhiteClothWorker* whiteClothWorker = nullptr;
    ManagerHandler* managerHandler = nullptr;
    WorldButtonManager* worldButtonManager = nullptr;
    const ScreenTutorialHook* tutorial = nullptr;
    // The camera's focus point of each tab's worker (null: the camera stays).
    std::array<Node*, kTabCount> focusPoints{};
    // Opens the manager panel on a trolley manager.
    std::function<void(TrollyManager*)> openTrollyManager;
    // Shows a copy of the farm-trolley manager pop-up.
    std::function<void()> showFarmTrollyManagerPopup;

    // Subscribes the actions to the widgets' clicks (once the widgets are set).
    void BindButtons();

    // --- opening and closing ---
    // Opens the screen on a tab (0..5; clamped). At tutorial index 8 the screen's buttons are
    // locked, 100 money is granted and the tutorial moves on; at index 9 the arrows keep their
    // state; otherwise the arrows follow the tab.
    void Init(int tab);
    bool IsOpen() const { return open_; }
    // The HUD button: Init(0) after its pulse.
    void OnClickOpen();
    // After the pulse: Hide, then the camera leaves its screen focus.
    void OnClickClose();
    // Hides the screen, resumes the tutorial's HUD animation, empties the particle holders and
    // lets the tutorial look for a due step.
    void Hide();

    // --- tabs and arrows ---
    void OnClickFarmTrolly() { OnClickTab(0); }
    void OnClickFactoryTrolly() { OnClickTab(1); }
    void OnClickBobbinStorage() { OnClickTab(2); }
    void OnClickLoomStorage() { OnClickTab(3); }
    void OnClickWhiteClothStorage() { OnClickTab(4); }
    void OnClickPackaging() { OnClickTab(5); }
    void OnClickTab(int tab);
    // +1 or -1: the next or previous tab, clamped to 0..5.
    void OnClickLeftRight(int step);
    // Left interactive unless on tab 0, right unless on tab 5.
    void SetArrowButton();
    // Close, the six tabs, both arrows and the farm-trolley dummy button.
    void DisableAllButtonInteraction();
    void EnableAllButtonInteraction();

    // --- tab fillers (each selects its tab, focuses the camera on its worker and fills it) ---
    void SetFarmTrollyData();
    void SetFactoryTrollyData();
    void SetBobbinStorageData();
    void SetLoomStorgaeData();
    void SetWhiteClothStorageData();
    void SetPackagingData();

    // --- actions ---
    // A further farm trolley: offered while one is left to buy and its price is covered.
    void OnClickPurchaseFarmTrolly();
    // The manager panel on the farm-trolley manager (while that manager is active).
    void OnClickFarmTrollyManager();
    // Counts the tap, shows the farm-trolley manager pop-up and reports it.
    void OnClickFarmTrollyDummyButton();
    // Upgrades of tabs 1..4: offered as CanUpgrade(tab) says.
    void OnClickFectoryTrollyUpgrade();
    void OnClickBobbineWorkerUpgrade();
    void OnClickLoomWorkerUpgrade();
    void OnClickWhiteClothWorkerUpgrade();
    // The second loom worker: offered as CanHireLoomWorker says.
    void OnClickHireLoomWorker();
    // Raises packagingWorkerLevel, reports it and opens the manager panel on the packaging
    // manager (while that manager is active).
    void OnClickPackagingManager();

    // --- queries (what the buttons offer now) ---
    // currentFarmTrolly < totalFarmTrolly and the price is not above the money.
    bool CanPurchaseFarmTrolly() const;
    // Tabs 1..4: the upgrade button is shown and interactive: its price is not above the money,
    // the worker's speed is below its maximum, and the tutorial is not at index 8 or 9. Any
    // other tab: false.
    bool CanUpgrade(int tab) const;
    // A second loom worker is left to hire, its price is covered, and the tutorial is not at 8 or 9.
    bool CanHireLoomWorker() const;
    // The manager of tab 0 (FarmTrolly) or 5 (PackagingTrolly) is offered: it exists and is active.
    bool CanOpenManager(int tab) const;

    // --- price steps and readers ---
    void AddMultiplierToPrice();
    void SetBobbinUpgradePrice();
    void SetLoomUpgradePrice();
    void SetWhiteClothWorkerUpdatePrice();
    IdleCurrency GetFarmTrollyPrice() const;
    IdleCurrency GetFarmTrollyUpgradePrice() const;
    IdleCurrency GetFecotryTrollyUpgradePrice() const;
    IdleCurrency GetBobbinSotrageWorkerPrice() const;
    IdleCurrency GetLoomWorkerUpgradePrice() const;
    IdleCurrency GetLoomWorkerPurchasePrice() const;
    IdleCurrency GetWhiteClothWorkerUpgradePrice() const;
    // The upgrade price of tabs 1..4 (zero for any other tab).
    IdleCurrency GetUpgradePrice(int tab) const;

    // --- capacity steps ---
    // The factory level rises; every trollyFectoryCapacityAddLimit levels the factory trolley
    // carries one more, while it has room.
    void AddCapcaity();
    // While the worker carries less than its places, its counter rises; every limit-th value
    // the worker(s) carry one more.
    void SetBobbinWorkerCapcity();
    void SetLoomWorkerCapacity();
    void SetWhiteClothWorkerCapacity();

    // The price of the next trolley once `owned` are owned: 1 -> 1e9, 2 -> 100e14, 3 -> 1000e19;
    // any other count keeps `current`.
    static IdleCurrency NextFarmTrollyPrice(int owned, const IdleCurrency& current);

private:
    GameData& Data() const;
    IScreenTutorial& Tutorial() const;
    const TutorialProgress& Progress() const;
    bool TutorialLocked() const;
    const IdleCurrency& Money() const;
    bool Covered(const IdleCurrency& price) const;

    // Selects the tab, shows its panel and highlight, optionally focuses the camera, and draws it.
    void Fill(int tab, bool focusCamera);
    TrollyManager* FindManager(ManagerSubType subType) const;
    void OpenManager(ManagerSubType subType);

    // The purchase steps, run when the press pulse ends.
    void PurchaseFarmTrolly();
    void UpgradeFectoryTrolly();
    void UpgradeBobbineWorker();
    void UpgradeLoomWorker();
    void UpgradeWhiteClothWorker();
    void HireLoomWorker();
    // Plays the press pulse on `button`, then runs `step` unless `offered` no longer holds.
    void PulseThen(Button* button, std::function<bool()> offered, std::function<void()> step);
    void Pay(const IdleCurrency& price);
    void CashEffect(Widget* holder);
    void ScheduleRefill();

    GameManager& manager_;
    Runtime& runtime_;
    bool open_ = false;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
