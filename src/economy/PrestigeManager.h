#pragma once
#include <functional>
#include <string>
#include <vector>

#include "economy/Types.h"

namespace lw {

class GameManager;
struct EconomyHooks;
struct Runtime;

// The prestige panel and the confirmation sequence. The panel is modelled headless: the fields
// below are what the panel shows (which rows exist with which texts, which controls are shown,
// interactive or scaled), and the screen that draws it reads them. Confirming hides the
// notification icon, fills the loading screen over 3 s, pulses the button, then 1 s after the
// pulse deletes the saved game for the prestige and 3 s after it loads the game scene again.
//
// The last level of the table offers no confirmation (the confirm button stays disabled), since a
// prestige from there would move the index past the table. Nothing opens the reward panel: the
// new game after a prestige already credits the level's starting money.
//
// Owned by the scene's EconomyObjects; pending calls and tweens end with it. It may outlive the
// game manager (the UI tree goes last), so its destructor touches only the runtime.
class PrestigeManager {
public:
    static constexpr float kButtonScale = 1.1f;
    static constexpr float kButtonPulseSeconds = 0.1f;
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr float kDeleteDelaySeconds = 1.0f;
    static constexpr float kReloadDelaySeconds = 3.0f;
    // Passed-level rows go into the content panel at this child position, after its authored
    // children; the scroll view brings the content's third child into view.
    static constexpr int kPassedRowChildIndex = 4;
    static constexpr int kScrollChildIndex = 2;
    static constexpr int kGameSceneIndex = 1;

    PrestigeManager(GameManager& manager, const EconomyHooks& hooks);
    ~PrestigeManager();
    PrestigeManager(const PrestigeManager&) = delete;
    PrestigeManager& operator=(const PrestigeManager&) = delete;

    // --- what the panel shows ---
    bool prestigePanelShown = false;
    bool rewardPanelShown = false;
    bool loadingScreenShown = false;
    bool notificationIconShown = false;
    bool prestigeButtonShown = true;
    std::string currentLevelText;
    std::string nextLevelText;
    std::string rewardText;
    CurrentPrestigeData currentPrestigeData;
    bool nextPrestigeDataShown = false;
    NextPrestigeData nextPrestigeData;
    // The passed-level rows in content order (the first one sits at kPassedRowChildIndex). Each
    // new row is inserted at that position, so the latest passed level comes first.
    std::vector<CurrentPrestigeData> passedPrestigeRows;
    // The confirm button is interactive, in its clickable colour, exactly when this is set.
    bool unlockButtonInteractable = false;
    float prestigeButtonScale = 1.0f;
    float unlockButtonScale = 1.0f;
    float cancelButtonScale = 1.0f;
    float loadingFill = 0.0f;

    // Opens the panel: pulses the prestige button, then shows the panel; fills the rows, scrolls
    // and sets the confirm button at once.
    void OnClickPrestige();
    // Starts the confirmation sequence; ignored while the confirm button is not interactive or a
    // sequence is already running.
    void OnClickUnlockPrestige();
    // Pulses the cancel button, then hides the panel. Changes nothing else.
    void OnClickCancelPrestige();
    // The reward panel with "+" and the current level's starting money; collecting adds it.
    void OpenPrestigeRewardScreen();
    void OnClickCollectReward();
    void EnableNotificationIcon(bool on) { notificationIconShown = on; }
    void EnableDisablePrestigeButton(bool on) { prestigeButtonShown = on; }

    bool IsConfirming() const { return confirming_; }

private:
    void FillPanel();
    // Scales `scale` to 1.1 over 0.1 s; then puts it back to 1, plays the click feedback and runs
    // `then`.
    void Pulse(float& scale, std::function<void()> then);
    static void ClickFeedback();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene, unlike the game manager
    const EconomyHooks& hooks_;
    bool confirming_ = false;
};

}  // namespace lw
