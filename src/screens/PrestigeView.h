#pragma once
#include <vector>

#include "core/Behaviour.h"
#include "economy/EconomyHooks.h"
#include "platform/base/Event.h"
#include "platform/ui/Types.h"

namespace lw {

class Button;
class GameManager;
class Image;
class PrestigeManager;
class PrestigeRow;
class ScrollView;
class Text;
class Widget;

// Draws the prestige panel from the prestige manager's state: the HUD prestige button with its
// notification badge, the panel with the level numbers and the mill rows in a scroll view, the
// confirm and cancel buttons, the loading screen of the confirmation and the reward panel. The
// manager holds every rule and every value shown; this class only copies them onto the widgets
// and sends the buttons' clicks to the manager.
//
// It follows the state by a per-frame sync (Update): a handful of shown flags, scales and the
// loading fill each frame, and the panel's texts and rows only while the panel is shown. Texts are
// replaced only when they differ and row widgets are reused, so an unchanged frame allocates
// nothing. Button scales are applied only when the manager's value moves, so other animations of
// the same button (a tutorial pulse) are left alone while no pulse of the panel runs.
//
// Content panel order (top to bottom): 0 the next-mill title, 1 the next-level row, 2 the
// current-level row, 3 the passed-mills title, then the passed-level rows from child 4 on, in the
// order the manager keeps them. The next-level row and its title are hidden on the last level.
//
// It is also the economy's prestige scroll-view hook. Owned by the scene's PrestigePanelObjects
// holder; the widgets belong to the UI tree and the manager to the economy's holder, which both
// outlive the behaviour list that calls Update. The destructor touches none of them.
class PrestigeView : public Behaviour, public IPrestigePanelView {
public:
    PrestigeView(PrestigeManager& prestige, GameManager& manager);
    ~PrestigeView() override;
    PrestigeView(const PrestigeView&) = delete;
    PrestigeView& operator=(const PrestigeView&) = delete;

    // --- widgets, set by the scene builder (any may be null) ---
    Button* prestigeButton = nullptr;    // on the HUD
    Widget* notificationIcon = nullptr;  // the badge on the HUD button
    Widget* prestigePanel = nullptr;
    Text* currentLevelText = nullptr;
    Text* nextLevelText = nullptr;
    Widget* nextLevelGroup = nullptr;  // the next level number and its arrow
    ScrollView* scrollView = nullptr;
    Widget* contentPanel = nullptr;                    // the scroll view's content
    PrestigeRow* currentPrestigeDataPrefab = nullptr;  // hidden template of the passed-level rows
    PrestigeRow* currentPrestigeData = nullptr;
    PrestigeRow* nextPrestigeData = nullptr;
    Widget* nextTitle = nullptr;
    Widget* passedTitle = nullptr;
    Button* unlockButton = nullptr;
    Button* cancelButton = nullptr;
    Widget* loadingScreen = nullptr;
    Image* loadingFill = nullptr;
    Widget* rewardPanel = nullptr;
    Text* rewardText = nullptr;
    Button* collectButton = nullptr;
    Color clickableColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color notClickableColor{0.6f, 0.6f, 0.62f, 1.0f};

    // Subscribes the buttons that are set to the manager's operations.
    void Bind();

    // --- headless operations (the same as the buttons) ---
    // Opens the panel (after the HUD button's 0.1 s pulse).
    void OnClickPrestige();
    // Starts the confirmation; ignored unless the confirm button is enabled.
    void OnClickUnlockPrestige();
    void OnClickCancelPrestige();

    // --- queries ---
    bool IsPanelShown() const;
    // True when a prestige is offered now: the current level has a next level, the money covers
    // its threshold and no confirmation is running. Opening the panel then enables confirm.
    bool CanConfirmPrestige() const;
    // The passed-level rows on screen, in content order.
    const std::vector<PrestigeRow*>& PassedRows() const { return passedRows_; }

    void Update() override { Sync(); }
    // Copies the manager's state onto the widgets (see the class comment).
    void Sync();

    // Lays the panel out with its rows filled and moves the content the least distance that
    // brings its child `childIndex` into view; returns the content's anchored y.
    float ScrollToChild(int childIndex) override;

private:
    void SyncPanel();
    void SyncRows();

    PrestigeManager& prestige_;
    GameManager& manager_;
    std::vector<PrestigeRow*> passedRows_;
    std::vector<Subscription> subscriptions_;
    // The manager's scales as last applied.
    float prestigeScale_ = 1.0f;
    float unlockScale_ = 1.0f;
    float cancelScale_ = 1.0f;
};

}  // namespace lw
