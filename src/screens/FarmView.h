#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Types.h"

namespace lw {

struct EconomyHooks;
struct TutorialProgress;
struct Runtime;
class Button;
class GameManager;
class IScreenTutorial;
class ScreenTutorialHook;
class Text;
class Widget;
class WorldButtonManager;

// The farm screen: hires and trains the cotton collectors and the sowers. It has a worker tab
// (a collector and a seeder section, one shown at a time, chosen by the two bars or the arrows)
// and a farm tab (plots, bundles in the farm store, the farm's income per minute). It opens from
// the HUD farm button or a tap on the farm, in the tutorial's collector-hire (index 4, 5) and
// seeding (index 15) steps with only the hire button of that step usable.
//
// Every purchase is offered exactly while its Can…() query is true, and the OnClick… operations
// do nothing otherwise; those with a press pulse take their step when the 0.1 s pulse ends (the
// step checks the offer again, so two quick presses never buy on credit). Each hire and training
// saves the game record. Placing a hired worker on the farm goes through the economy's farm hook,
// which may be installed after this screen is built.
//
// Owned by the scene's FarmScreenObjects; the widgets belong to the UI tree and are set by the
// scene builder; nothing referred to is owned.
class FarmView {
public:
    FarmView(GameManager& manager, Runtime& runtime);
    ~FarmView();
    FarmView(const FarmView&) = delete;
    FarmView& operator=(const FarmView&) = delete;

    // --- scene references ---
    const EconomyHooks* economyHooks = nullptr;        // the farm placement of a hired worker
    const ScreenTutorialHook* tutorial = nullptr;      // null: no tutorial
    WorldButtonManager* worldButtonManager = nullptr;  // the camera returns on closing

    Widget* panel = nullptr;      // shown while open (the backdrop and the card)
    Widget* card = nullptr;       // scaled on opening and closing
    Button* hudButton = nullptr;  // the HUD farm button, pulsed when it opens the screen
    Button* closeButton = nullptr;
    // Tabs: headers and contents.
    Button* workerTabHeader = nullptr;
    Button* farmTabHeader = nullptr;
    Widget* workerTab = nullptr;
    Widget* farmTab = nullptr;
    // Sections of the worker tab, their bars with the selection highlights, the arrows.
    Widget* collectorSection = nullptr;
    Widget* seederSection = nullptr;
    Button* collectorBar = nullptr;
    Button* seederBar = nullptr;
    Widget* collectorSelection = nullptr;
    Widget* seederSelection = nullptr;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    // The collector section.
    Text* collectorCountText = nullptr;
    Text* collectorIncomeText = nullptr;
    Text* collectorProductivityText = nullptr;
    Text* collectorHirePriceText = nullptr;
    Text* collectorTrainPriceText = nullptr;
    Button* collectorHireButton = nullptr;
    Button* collectorTrainButton = nullptr;
    Widget* collectorMaxMarker = nullptr;
    Widget* collectorParticleHolder = nullptr;
    // The seeder section.
    Text* seederCountText = nullptr;
    Text* seederIncomeText = nullptr;
    Text* seederHirePriceText = nullptr;
    Text* seederTrainPriceText = nullptr;
    Button* seederHireButton = nullptr;
    Button* seederTrainButton = nullptr;
    Widget* seederMaxMarker = nullptr;
    Widget* seederParticleHolder = nullptr;
    // The farm tab.
    Text* farmPlotsText = nullptr;
    Text* farmStorageText = nullptr;
    Text* farmIncomeText = nullptr;
    // Ripe plots out of all, given by the scene (empty: the line shows only the storage).
    std::function<std::pair<int, int>()> ripePlots;

    Color clickableColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color notClickableColor{0.6f, 0.6f, 0.62f, 1.0f};
    Color selectedHeaderColor{0.2f, 0.45f, 0.75f, 1.0f};
    Color normalHeaderColor{0.55f, 0.6f, 0.68f, 1.0f};

    // Subscribes the operations below to the buttons' clicks (once the widgets are set).
    void BindButtons();
    bool IsOpen() const;

    // --- the purchases on offer (exactly the buttons' interactable rules) ---
    // The hire price is covered, a collector is left to hire, and the seeding step is not running.
    bool CanHireCollector() const;
    // The training price is covered, a level is left, and neither tutorial step is running.
    bool CanTrainCollector() const;
    // A sower is left to hire, the hire price is covered and the tutorial index is 15 or more.
    bool CanHireSeeder() const;
    // The training price is covered and neither tutorial step is running.
    bool CanTrainSeeder() const;

    // --- operations ---
    // The HUD farm button: click sound, its pulse, then Init.
    void OnClickOpen();
    // Opens the screen (the world tap on the farm comes here): the tutorial steps' set-up (money to
    // exactly 150.01 when below 300 at index 4 or 5; the seeder price added when not covered at 15),
    // the refresh, the close button usable only outside both steps, the card scaling 0 -> 1 (0.1 s).
    void Init();
    // Click sound and pulse, then Hide.
    void OnClickClose();
    // The camera returns, the card scales to 0 (0.1 s), then the screen is hidden, the tutorial
    // looks for a due step and its HUD button animation resumes.
    void Hide();
    // After the pulse: pay, cash particle, hire one, then "collector", "hire", count, refresh,
    // save; the collector step ends at index 5 with 3 hired; the collector is placed on the farm.
    void OnClickCollectorHire();
    // Pay, cash particle, one level more, then "collector", "train", level, refresh, save.
    void OnClickCollectorTrain();
    // After the pulse: at index 15 or 16 the seeding step completes and the screen hides; the sower
    // is placed, paid, hired, then "seeder", "hire", count, refresh, save.
    void OnClickSeederHire();
    // After the pulse: pay, cash particle, one training more, then "seeder", "train", count,
    // refresh, save.
    void OnClickSeederTrain();
    // The worker and farm tabs.
    void OnClickWorker();
    void OnClickFarm();
    // After a pulse: the collector (0) or seeder (1) section; OnClickLeftRight also refreshes.
    void OnClickWorkerBar(int which);
    void OnClickLeftRight(int step);
    // Refreshes the buttons and texts from the farm record and the money.
    void SetFarmView();

    // The section shown: 0 collectors, 1 seeders.
    int ShownSection() const { return section_; }
    // A productivity as the screen writes it: at least one decimal, at most two ("45.0", "11.25").
    static std::string ProductivityText(float seconds);

private:
    IScreenTutorial& Tutorial() const;
    const TutorialProgress& Progress() const;
    bool AnyTutorialStep() const;
    void ShowSection(int which);
    void ShowTab(bool workers);
    void LockControls(bool locked);
    void SetBuyButton(Button* button, bool offered);
    void CashParticle(Widget* holder);
    void Save();

    GameManager& manager_;
    Runtime& runtime_;
    int section_ = 0;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
