#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Event.h"
#include "platform/base/Scheduler.h"
#include "production/RotateAnimaton.h"

namespace lw {

class Button;
class GameManager;
struct Runtime;
class Node;
class Widget;
struct ProductionHooks;

// The wake-up control: it keeps the list of sleeping movers (farm trolleys, the packaging worker),
// shows the sleep notification and the wake button while any sleeps, wiggles the button every 5 s,
// and on a press brings the camera to the first sleeper; once the last sleeper is woken after
// such a press, the camera goes back to the view the player had before it (after kReturnSeconds). Sleepers
// are known by their scene object's name: two objects of the same name share one entry. Owned by the scene's
// production objects; the widgets belong to the UI tree.
class AwakeWorker : public Behaviour {
public:
    static constexpr float kWiggleInterval = 5.0f;
    static constexpr float kFocusSeconds = 1.5f;
    static constexpr float kReturnSeconds = 0.6f;

    AwakeWorker(GameManager& manager, const ProductionHooks& hooks);
    ~AwakeWorker() override;
    AwakeWorker(const AwakeWorker&) = delete;
    AwakeWorker& operator=(const AwakeWorker&) = delete;

    std::vector<Node*> sleepingWorker;
    Widget* notificationObj = nullptr;
    Button* wakeButton = nullptr;
    bool isInvokeStart = false;
    RotateAnimaton rotateAnimaton;

    // Subscribes to ActionEvents::OnWorkerSleep.
    void Start() override;
    // Unsubscribes (the object is disabled).
    void OnDisable();

    void OnWorkerSleep(Node* worker);
    void RemoveFromList(Node* worker);
    // The wake button's press.
    void GoToWorker();
    // Hides the wake button when nobody sleeps.
    void HideWakeButtonIfNoneSleeping();

    // What a press does for a sleeper of this object once the camera goes to it (a farm trolley
    // enables its tap area; the packaging worker also checks its tutorial). Sleepers without an
    // entry get the camera only.
    void RegisterSleeper(Node* worker, std::function<void()> onFocused);

    bool IsWiggling() const;

private:
    void ShowWakeButton(bool shown);

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    const ProductionHooks& hooks_;
    Subscription sleepSubscription_;
    ScheduleHandle wiggle_ = 0;
    bool viewKept_ = false;  // a press took the camera away from the player's view
    std::map<const Node*, std::function<void()>> onFocused_;
};

}  // namespace lw
