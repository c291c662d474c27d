#pragma once
#include <vector>

#include "managers/ManagerLinks.h"
#include "platform/base/Event.h"

namespace lw {

struct Runtime;
class AllManager;
class Button;
class GameManager;
class Image;
struct ManagerCommanData;
class MachineWorkerManager;
class Text;
class TrollyManager;
class Widget;

// The manager panel: shows one manager (a machine's or a trolley line's) with its picture, level,
// cards, price and multipliers, and performs its unlock and level-ups. It is opened from the
// manager list, the manager figures in the world and the machine and vehicle screens. A level-up
// that the biz coins or the cards do not cover changes nothing and shows the not-enough-resource
// panel of the manager list instead. Owned by the scene's manager objects; the widgets belong to
// the UI tree and are set by the scene builder.
class ManagerUpdateHandler {
public:
    ManagerUpdateHandler(GameManager& manager, Runtime& runtime);
    ~ManagerUpdateHandler();
    ManagerUpdateHandler(const ManagerUpdateHandler&) = delete;
    ManagerUpdateHandler& operator=(const ManagerUpdateHandler&) = delete;

    // --- state ---
    MachineWorkerManager* machineWorkerManager = nullptr;  // the manager shown, when a machine's
    TrollyManager* trollyManager = nullptr;                // the manager shown, when a trolley line's
    bool isManagerListOpen = false;                        // the list was open when the panel opened

    // --- scene references ---
    AllManager* allManager = nullptr;
    ManagerLinks links;
    Widget* managerPanel = nullptr;
    Widget* machineSection = nullptr;
    Widget* trollySection = nullptr;
    Image* managerImage = nullptr;
    Image* machineImage = nullptr;
    Widget* unlockPart = nullptr;
    Widget* levelUpPart = nullptr;
    Text* nameText = nullptr;
    Text* levelText = nullptr;
    Text* subTypeText = nullptr;
    Image* progressFill = nullptr;
    Text* progressText = nullptr;
    Text* unlockCardText = nullptr;
    Text* levelUpCardText = nullptr;
    Text* unlockPriceText = nullptr;
    Text* levelUpPriceText = nullptr;
    Text* currentMultiplierText = nullptr;
    Text* nextMultiplierText = nullptr;
    Text* capacityText = nullptr;  // a trolley manager's grant: now and after the next level-up
    Text* speedText = nullptr;
    Text* automationText = nullptr;
    Button* unlockButton = nullptr;
    Button* levelUpButton = nullptr;
    Button* closeButton = nullptr;

    // Subscribes the handlers below to the buttons' clicks (once the widgets are set).
    void BindButtons();
    bool IsOpen() const;

    // Open the panel on this manager, or with null refresh the manager shown.
    void SetMachineWorkerManager(MachineWorkerManager* manager);
    void SetTrollyManager(TrollyManager* manager);
    // The level-ups themselves (the press of the unlock or level-up button runs one of them).
    void UpdateMachineManager();
    void UpdateTrollyManager();
    // The unlock or level-up button was pressed.
    void OnClickUpdateManager(Button* pressed);
    void OnClickClose();
    // Shows the panel, remembering whether the manager list was open, and hides the list.
    void Init();
    // Restores the manager list as it was, forgets the manager and hides the panel.
    void Hide();

private:
    void FillMachine(const MachineWorkerManager& m);
    void FillTrolly(const TrollyManager& m);
    void FillCommon(const ManagerCommanData& c);
    void AdvanceTutorialIfStarted();
    // The not-enough-resource panel for a level-up the balances do not cover; false when covered.
    bool ShortOf(const ManagerCommanData& c, bool hideManagerPanel);

    GameManager& manager_;
    Runtime& runtime_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
