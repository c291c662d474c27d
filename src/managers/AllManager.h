#pragma once
#include <memory>
#include <vector>

#include "managers/ManagerLinks.h"
#include "platform/base/Event.h"

namespace lw {

struct Runtime;
class Button;
class ManagerDetailHolder;
class ManagerUpdateHandler;
class ScrollView;
class Widget;

// The manager list: one row per manager, opened from the HUD's manager button and the manager
// office in the world, and the not-enough-resource panel that a level-up the balances do not
// cover shows. Owns the rows; the widgets belong to the UI tree and are set by the scene builder.
class AllManager {
public:
    explicit AllManager(Runtime& runtime);
    ~AllManager();
    AllManager(const AllManager&) = delete;
    AllManager& operator=(const AllManager&) = delete;

    // --- rows (the farm trolley manager's row is also reached by the farm trolleys' unloading) ---
    std::vector<std::unique_ptr<ManagerDetailHolder>> rows;
    ManagerDetailHolder* farmTrollyManagerDetailsHolder = nullptr;

    // --- scene references ---
    ManagerUpdateHandler* managerUpdateHandler = nullptr;
    ManagerLinks links;
    Widget* managerList = nullptr;
    ScrollView* scrollView = nullptr;
    Widget* notEnoughResourcePanel = nullptr;
    Button* openButton = nullptr;  // the HUD's manager button
    Button* closeButton = nullptr;
    Button* notEnoughResourceCloseButton = nullptr;

    void BindButtons();
    bool IsOpen() const;
    bool IsNotEnoughResourceShown() const;

    // The HUD button: a pulse, then a haptic tap and Init().
    void OnClickOpenManagerList();
    void OnClickClose();
    void OnClickCloseNotEnoughResource();
    // Opens the list (as the manager office does): the manager tutorial's office step moves on,
    // the list shows scrolled to the top with every row filled, and the HUD attention animation stops.
    void Init();
    // Shows (filling every row, as rows fill whenever they are shown) or hides the list without
    // the tutorial and HUD steps; the manager panel does this when it opens and closes.
    void Show();
    void Hide();
    void ShowNotEnoughResource();
    // Fills every row again.
    void UpdateRows();

private:
    Runtime& runtime_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
