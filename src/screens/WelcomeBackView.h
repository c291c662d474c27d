#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "economy/OfflineEarnings.h"
#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

class Button;
class GameManager;
class Text;

// The welcome back: when a saved game starts after at least a minute away, a pop-up says how long
// the player was away and what the works earned meanwhile (OfflineEarnings, at the factory's
// income per second when the game loaded), with OK, which credits it through the money setter, and
// an offer to double it by watching a rewarded video (paid only when the video is watched to the
// end; a skipped video leaves the pop-up as it was). Nothing on a new game. While the main tutorial
// is still running its steps the pop-up waits, and shows once the tutorial is over. Earnings not
// yet credited when the app goes to the background or quits (the pop-up open, or still waiting)
// are credited as OK would, and the game saved again, so the time away is never lost.
//
// The pay is decided as soon as the saved game is loaded, before any save can store a new time of
// the last save, and kept in the store until it is credited ("offline_pending_pay"): after a
// crash with the pop-up open the next start offers it again (with any further time away added),
// and a credit saves at once, so it is paid exactly once.
//
// The saved time of the last save must be read (Capture) before the game saves anything, that is
// when the scene is built. A hidden widget of the UI tree (so the tree owns it) and a behaviour of
// the scene; its pop-up widgets are set by the scene builder.
class WelcomeBackView : public Widget, public Behaviour {
public:
    static constexpr const char* kName = "WelcomeBackObjects";

    WelcomeBackView(std::string widgetName, GameManager& manager);

    // --- scene references ---
    Widget* panel = nullptr;
    Text* awayText = nullptr;
    Text* amountText = nullptr;
    Text* noteText = nullptr;
    Button* okButton = nullptr;
    Button* doubleButton = nullptr;
    // The start-up sequence has loaded the game and shown the gameplay screen.
    std::function<bool()> startUpDone;

    void BindButtons();
    // Reads the UTC time of the last save.
    void Capture();

    // What this start pays (once decided); nothing on a new game or for nothing earned.
    const std::optional<OfflineEarnings>& Pending() const { return pending_; }
    bool IsShown() const;

    void OnClickOk();
    void OnClickDouble();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Decide();
    void ShowPopup();
    // Pays `times` the earnings once, hides the pop-up and asks for a save.
    void Credit(int times);
    bool TutorialRunning() const;

    GameManager& manager_;
    std::optional<std::string> savedUtc_;
    bool decided_ = false;
    bool credited_ = false;
    std::optional<OfflineEarnings> pending_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
