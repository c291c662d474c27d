#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "economy/EconomyHooks.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/BaseScreen.h"
#include "screens/HeldButtonRepeat.h"

namespace lw {

class BobbinBaseValidation;
struct TutorialProgress;
class Button;
class GameManager;
class Image;
class MachineWorkerManager;
class ManagerUpdateHandler;
class Node;
class Panel;
class PanZoom;
class ScreenTutorialHook;
class Text;
class TrollyManager;
class WorldButtonManager;
struct MachineDataTest;
struct Runtime;

// The machine screen: a panel that slides up over the factory and shows one machine at a time,
// with its income block and optimisation block (two held upgrade buttons) or, for a machine not
// yet built, its build block. A top bar picks the machine kind (0 bobbin machines, 1 looms) and
// two arrows step through the machines of that kind; the manager picture opens the machine's
// manager panel. The numbers and the purchases belong to the world-button manager, which fills
// this screen (it is the economy's IMachineScreen) and runs the upgrade steps it asks for.
//
// Held buttons: a press runs the step at once and again every 0.2 s until the release; a button
// that becomes invalid (its price no longer covered) stops its repeat at once.
//
// Headless operations (the balance bot runs frames between them): UpgradeIncomeOnce(),
// OptimizeOnce() and OnBuildButtonClick() act on the machine shown, exactly when CanUpgradeIncome(),
// CanOptimize() and CanBuild() are true; OnClickMachineButton(kind) and LeftRightMachine(step)
// select a machine (the screen opens on it); OnClose() closes it after the button effect.
//
// Owned by the UI tree (a child of the gameplay screen); the widgets are its children, set by the
// scene builder, which then calls BindButtons(). The references are not owned.
class MachineView : public BaseScreen, public IMachineScreen {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kShownY = 0.0f;
    static constexpr float kHiddenY = -1100.0f;
    static constexpr float kOptimizeRearmSeconds = 0.2f;

    // One machine of a kind's list: what selecting it hands to the world-button manager, and the
    // world object the camera centres on.
    struct MachineEntry {
        std::string stringId;
        Machines machines = Machines::Boobin;
        BobbinBaseValidation* validation = nullptr;
        Node* object = nullptr;
    };
    // One top-bar entry per machine kind.
    struct TopBarEntry {
        Widget* highlightImage = nullptr;
        Widget* lockImage = nullptr;
        Widget* machineImage = nullptr;
        Button* button = nullptr;
        bool active = false;  // its machine image shown and its button interactive
    };

    MachineView(std::string widgetName, GameManager& manager, Runtime& runtime);
    ~MachineView() override;

    // --- scene references ---
    WorldButtonManager* worldButtonManager = nullptr;
    ManagerUpdateHandler* managerUpdateHandler = nullptr;
    PanZoom* panZoom = nullptr;  // the camera's drag input, off while the screen is open
    const ScreenTutorialHook* tutorial = nullptr;
    Widget* panel = nullptr;  // slides between kShownY and kHiddenY
    Panel* dim = nullptr;     // over the world and the HUD, under the panel; fades with the slide

    Button* incomeButton = nullptr;
    Button* machineUpgradeButton = nullptr;  // optimise / evolve
    Button* closeButton = nullptr;
    Button* buildButton = nullptr;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Button* managerButton = nullptr;
    Image* managerImage = nullptr;

    Text* titleText = nullptr;
    Text* incomePerMinuteText = nullptr;
    Text* processTimeText = nullptr;
    Text* incomeCounterText = nullptr;
    Text* incomeTitleText = nullptr;
    Text* incomeButtonTitleText = nullptr;
    Text* incomeButtonCostText = nullptr;
    Text* incomeCurrentLevelText = nullptr;
    Text* incomeTargetLevelText = nullptr;
    Image* incomeProgressFill = nullptr;
    Text* machineCounterText = nullptr;
    Text* machineTitleText = nullptr;
    Text* machineButtonTitleText = nullptr;
    Text* machineButtonCostText = nullptr;
    Text* evolveLevelText = nullptr;
    Text* machineLevelText = nullptr;
    Text* buildTitleText = nullptr;
    Text* unlockPriceText = nullptr;

    // What the next purchase gives, before it is bought ("148 → 152 / min").
    Text* incomePreviewText = nullptr;
    Text* optimizePreviewText = nullptr;
    // The bulk choice: x1, x10 and max, for both upgrade buttons.
    std::vector<Button*> bulkButtons;
    Color bulkChosenColor{0.2f, 0.45f, 0.8f, 1.0f};
    Color bulkOtherColor{0.75f, 0.78f, 0.85f, 1.0f};

    Widget* incomeBlock = nullptr;
    Widget* optimizeBlock = nullptr;
    Widget* buildBlock = nullptr;
    Widget* maxOptimizeMarker = nullptr;
    Widget* incomeParticleHolder = nullptr;
    Widget* optimizeParticleHolder = nullptr;

    Color normalColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color notEnoughMoneyColor{0.6f, 0.6f, 0.62f, 1.0f};
    Color evolveColor{0.95f, 0.7f, 0.2f, 1.0f};

    // --- state ---
    std::vector<std::vector<MachineEntry>> machineListsData;
    std::vector<TopBarEntry> machineViewTopBar;
    int mainIndex = 0;
    int subIndex = 0;
    MachineWorkerManager* machineWorkerManager = nullptr;
    TrollyManager* trollyManager = nullptr;  // declared for the panel; nothing fills it
    // The note the optimisation block shows ("Reached Max Level" or empty).
    std::string reachedMaxNote;
    // The upgrade record of a machine joining the lists later (loom 3); may return null.
    std::function<BobbinBaseValidation*(const std::string& machineId)> ValidationFor;

    // Subscribes the click handlers (once the widgets are set).
    void BindButtons();

    // --- filled by the world-button manager and the upgrade steps (IMachineScreen) ---
    void UpdateIncomeText(const IncomeBlock& block) override;
    void UpdateMachineText(const OptimizeBlock& block) override;
    void SetIncomeButton(bool isValid) override;
    void SetOptimizeButton(bool isValid) override;
    void DisableOptimizeButtonForWhile(bool isPermanent) override;
    void ShowOptimizeButton(bool shown) override;
    void Close() override { OnClose(); }
    // The optimise button's state with its colour chosen by the caller (the bobbin machine's own rule).
    void SetOptimizeButtonState(bool isValid, bool evolve);
    void LockMachineData(const std::string& unlockPrice, const std::string& title);
    void SetButtonNotEnoughMoney();
    void SetNormalButton();
    void SetManagerData(bool isUnlock, MachineWorkerManager* machineManager, TrollyManager* trolly);
    // Top-bar entry i: lock image hidden, machine image shown, button interactive.
    void SetActiveImage(int machineIndex);
    void ShowTutorialHand();
    void EnableMachineViewButton();
    void DisableMachineViewButton();

    // --- bulk purchases ---
    // The purchases one press of an upgrade button makes: 1, 10 or MachineUpgrade::kBulkMax (as
    // many as the money covers). The buttons show the total price of that many and are valid only
    // when the money covers it; a press buys that many in a row, each by the one-level rules.
    static constexpr int kBulkChoices[] = {1, 10, -1};
    void SetBulk(int count);
    int Bulk() const { return bulk_; }

    // --- player input ---
    void OnClose();
    void OnBuildButtonClick();
    void OnClickManager();
    void OnClickMachineButton(int kind);
    void LeftRightMachine(int step);
    // The held buttons' press and release (also what a headless press does).
    void OnIncomePress() { incomeRepeat_.OnPress(); }
    void OnIncomeRelease() { incomeRepeat_.OnRelease(); }
    void OnOptimizePress() { optimizeRepeat_.OnPress(); }
    void OnOptimizeRelease() { optimizeRepeat_.OnRelease(); }

    // --- headless operations and queries ---
    void UpgradeIncomeOnce();
    void OptimizeOnce();
    bool CanUpgradeIncome() const;
    bool CanOptimize() const;
    bool CanBuild() const;
    bool IsOpen() const { return isOpen_; }
    bool IsIncomeRepeating() const { return incomeRepeat_.IsRunning(); }

    // --- the machine lists ---
    // A tap on a world object of this kind entry and place: highlights only that entry, sets the arrows.
    void SetIndices(int kind, int place);
    void SetArrows();
    // Appends a machine to a kind's list unless its id is there already.
    void AddToMachineList(int kind, const MachineEntry& entry);
    bool HasMachine(const std::string& stringId) const;
    // Selects the machine with this id from the lists (its kind entry highlighted), opening the
    // screen on it; a machine not in the lists is selected as a bobbin machine or loom by its id.
    void OpenOnMachine(const std::string& stringId);
    const MachineEntry* Selected() const;

    // --- screen steps ---
    void PrepareIn(const ScreenData& data) override;
    void InAnimation(std::function<void()> onDone) override;
    void PrepareOut() override;
    void OutAnimation(std::function<void()> onDone) override;
    bool OnBack() override;

private:
    void IncomeStep();
    void OptimizeStep();
    void SelectMachine();
    void HighlightTopBar(int kind);
    void SetButton(Button* button, HeldButtonRepeat* repeat, bool isValid, const Color& validColor);
    // Refreshes an upgrade button's price and the preview from the record and the money; returns
    // whether the money covers the bulk. Does nothing while a bulk purchase runs.
    bool ShowIncomeOffer();
    bool ShowOptimizeOffer();
    void ShowBulkChoice();
    MachineDataTest* CurrentMachine() const;
    const TutorialProgress& Progress() const;
    void Slide(float y, std::function<void()> onDone);

    GameManager& manager_;
    Runtime& runtime_;
    HeldButtonRepeat incomeRepeat_;
    HeldButtonRepeat optimizeRepeat_;
    std::vector<Subscription> clicks_;
    bool isOpen_ = false;
    bool buttonsLocked_ = false;  // the tutorial's hand step locks the other buttons
    int bulk_ = 1;
    bool buying_ = false;  // a bulk purchase runs: each step sees the one-level price
};

}  // namespace lw
