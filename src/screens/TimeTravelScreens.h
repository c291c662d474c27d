#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

class Button;
class GameManager;
class PopupView;
class TimeTraveledView;
class TimeTravelView;

// What the gameplay screen keeps for time travel: the HUD time-travel button, the two parents the
// screen and its result pop-up are made under, and the one screen and one pop-up open at a time
// (`timeTravelScript`, `timeTravelledScript`). Both are made from the object templates registered
// under kTimeTravelPrefab and kTimeTravelledPrefab when they open and destroyed when they close.
//
// A hidden holder widget of the UI tree (found by kName); the parents, the button and the pop-up
// belong to the gameplay screen's tree, the game manager outlives every call made here.
class TimeTravelScreens : public Widget {
public:
    static constexpr const char* kName = "TimeTravelObjects";
    static constexpr const char* kTimeTravelPrefab = "TimeTravel/TimeTravelView";
    static constexpr const char* kTimeTravelledPrefab = "TimeTravel/TimeTraveledView";

    TimeTravelScreens(std::string widgetName, GameManager& manager);

    Button* timeTravelButton = nullptr;
    Widget* timeTravelParent = nullptr;
    Widget* timeTravelledParent = nullptr;
    PopupView* popupView = nullptr;  // says when no video can be shown
    TimeTravelView* timeTravelScript = nullptr;
    TimeTraveledView* timeTravelledScript = nullptr;

    void Bind();
    // The HUD button: click sound, the 0.2 s button effect, then OpenTimeTravel().
    void OnTimeTravelButtonClicked();
    // Logs "Time Travel Button clicked", shows the parent, makes the screen under it and runs its
    // InitScreen(). Nothing while a screen or a result pop-up is open.
    void OpenTimeTravel();
    // Shows the result parent and makes the result pop-up under it; null without its template.
    TimeTraveledView* OpenResult();
    // A rewarded video for time travel paid out: the open screen travels the free seconds. Kept
    // here (not on the screen) so a reward that comes after the screen has gone finds nothing.
    void OnVideoReward();

    GameManager& Manager() { return manager_; }

private:
    GameManager& manager_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
