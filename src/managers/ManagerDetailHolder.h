#pragma once
#include <vector>

#include "platform/base/Event.h"

namespace lw {

struct Runtime;
class Button;
class GameManager;
class Image;
class MachineWorkerManager;
class ManagerBase;
class ManagerUpdateHandler;
class Text;
class TrollyManager;
class Widget;

// One row of the manager list, bound to one manager: its picture, name, level, cards and (for a
// machine manager) multiplier, or a question mark with what is still needed while the manager is
// unavailable. Filling the row is also where a manager becomes available: a machine manager once
// it holds a card, a trolley manager once its line has moved enough goods. Both of the row's
// buttons open the manager panel. Owned by the manager list; the widgets belong to the UI tree.
class ManagerDetailHolder {
public:
    ManagerDetailHolder(GameManager& manager, Runtime& runtime);
    ~ManagerDetailHolder();
    ManagerDetailHolder(const ManagerDetailHolder&) = delete;
    ManagerDetailHolder& operator=(const ManagerDetailHolder&) = delete;

    static constexpr float kOpenDelay = 0.12f;

    // --- the manager (one of the two) ---
    MachineWorkerManager* machineWorkerManager = nullptr;
    TrollyManager* trollyManager = nullptr;

    // --- scene references ---
    ManagerUpdateHandler* managerUpdateHandler = nullptr;
    Widget* row = nullptr;
    Image* managerImage = nullptr;
    Widget* information = nullptr;  // name, level, cards and multiplier
    Text* nameText = nullptr;
    Text* levelText = nullptr;
    Image* progressFill = nullptr;
    Text* progressText = nullptr;
    Text* multiplierText = nullptr;
    Widget* questionMark = nullptr;
    Text* requireText = nullptr;
    Widget* automationMarker = nullptr;
    Button* openButton = nullptr;
    Button* unlockButton = nullptr;

    ManagerBase* Manager() const;
    // Re-binds the two buttons and fills the row from the manager.
    void UpdateData();
    // The question mark is showing (the manager is not available yet).
    bool ShowsQuestionMark() const;
    // Writes what the trolley line still needs into the question mark's text.
    void UpdateRequireText();
    // Opens the manager panel on this row's manager (after the buttons' pulse and 0.12 s).
    void OnClickOpen();

private:
    void FillMachine(MachineWorkerManager& m);
    void FillTrolly(TrollyManager& m);
    void ShowUnavailable();
    void ShowInformation(bool unlocked);

    GameManager& manager_;
    Runtime& runtime_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
