#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Math.h"

namespace lw {

class MachineIncome;
struct Runtime;
class Tutorial;
class TutorialView;
class Widget;
struct ManagerTutorialData;
struct TutorialStepContent;

// The lesson that shows a new player where a machine's earnings wait. Once the main tutorial has
// freed the HUD, the first time a machine's money has waited kWaitSeconds on its stack with no
// other lesson running and no screen open, the pointing hand shows on the stack's amount tag with
// the lesson's line. It locks nothing: the player may do anything else, and the hint makes way for
// any screen or other lesson and comes back after. Once that money is collected (by a tap on the
// stack or its tag, or by the machine's manager) the lesson is over for good; a player who has
// already collected some by a tap has learned it and never sees it.
//
// Its progress is TutorialProgress::storeIncomeTutorialData (Started while shown or paused,
// Completed when over; the full save it makes on completion writes it). A behaviour of the game
// scene, owned by the scene's TutorialObjects; the tutorial, the view, the tags and the machines'
// incomes belong to the scene and outlive it.
class StoreIncomeLesson : public Behaviour {
public:
    static constexpr float kWaitSeconds = 3.0f;

    // One machine's stack as the lesson sees it: its amount tag (shown while money waits) and the
    // machine's store income.
    struct Stack {
        Widget* tag = nullptr;
        MachineIncome* income = nullptr;
    };

    // `content`: the lesson's step (its dialog line). `widgetAt`: what a finger at a window point
    // reaches, none off the window (the hand only goes on a tag a finger can reach). `collectedByTap`:
    // whether the player has collected store income by a tap before.
    StoreIncomeLesson(Runtime& runtime, Tutorial& tutorial, TutorialView& view,
                      const TutorialStepContent& content, std::vector<Stack> stacks,
                      std::function<const Widget*(Vec2)> widgetAt, std::function<bool()> collectedByTap);

    void Update() override;

    // The hand and line are on screen now.
    bool IsShown() const { return shown_ != nullptr; }

private:
    ManagerTutorialData& Record() const;
    bool MayShow() const;  // the main tutorial is over and nothing else leads or covers the works
    bool Reachable(const Stack& stack) const;
    bool OursOnScreen() const;  // the view still shows this lesson's hand or line
    void Show(const Stack& stack);
    void Hide();
    void Complete();

    Runtime& runtime_;
    Tutorial& tutorial_;
    TutorialView& view_;
    std::string line_;
    std::vector<Stack> stacks_;
    std::function<const Widget*(Vec2)> widgetAt_;
    std::function<bool()> collectedByTap_;
    const Stack* shown_ = nullptr;  // the stack the hand is on
    float waited_ = 0.0f;           // seconds money has waited with the lesson free to show
};

}  // namespace lw
