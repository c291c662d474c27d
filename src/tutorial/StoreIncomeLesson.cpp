/*
 * Each frame, Update either watches a hint already on screen or looks for a stack that may have
 * one. With nothing shown, waited_ grows while MayShow holds and some stack is Reachable, and at
 * kWaitSeconds Show puts the hint up. With a stack shown, its emptied income ends the lesson
 * through Complete, while a lost view or a covered tag only takes the hint down through Hide.
 * shown_ points into stacks_, so that vector must not be changed while a hint is up.
 */
#include "tutorial/StoreIncomeLesson.h"

#include <optional>
#include <utility>

#include "core/MachineDataTest.h"
#include "core/ManagerTutorialData.h"
#include "core/TutorialProgress.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Widget.h"
#include "production/MachineIncome.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialView.h"

namespace lw {

StoreIncomeLesson::StoreIncomeLesson(Runtime& runtime, Tutorial& tutorial, TutorialView& view,
                                     const TutorialStepContent& content, std::vector<Stack> stacks,
                                     std::function<const Widget*(Vec2)> widgetAt,
                                     std::function<bool()> collectedByTap)
    : runtime_(runtime),
      tutorial_(tutorial),
      view_(view),
      line_(content.dialog),
      stacks_(std::move(stacks)),
      widgetAt_(std::move(widgetAt)),
      collectedByTap_(std::move(collectedByTap)) {}

ManagerTutorialData& StoreIncomeLesson::Record() const {
    return tutorial_.Progress().storeIncomeTutorialData;
}

// While a hint is up, the lesson's own hand and line must not count as another's, so the test
// changes from an empty view to OursOnScreen.
bool StoreIncomeLesson::MayShow() const {
    if (tutorial_.LeadsNow() || tutorial_.CheckUIPanelIsOpen()) return false;
    // Whatever else the view shows (a hint of a step that waits, a screen's own hand) comes first.
    if (shown_) return OursOnScreen();
    return !view_.IsDialogShown() && !view_.ShownHand();
}

// Hit-tests the centre of the tag: a widget lying over that point makes it unreachable, while a
// child of the tag counts as the tag.
bool StoreIncomeLesson::Reachable(const Stack& stack) const {
    if (!stack.tag || !stack.tag->IsActiveInHierarchy() || !widgetAt_) return false;
    const Widget* hit = widgetAt_(stack.tag->ScreenRect().Center());
    return hit && (hit == stack.tag || hit->IsDescendantOf(stack.tag));
}

bool StoreIncomeLesson::OursOnScreen() const {
    const std::optional<GuideHand> hand = view_.ShownHand();
    if (!hand || !shown_ || hand->widget != shown_->tag) return false;
    return line_.empty() || view_.ShownDialog() == line_;
}

void StoreIncomeLesson::Show(const Stack& stack) {
    shown_ = &stack;
    Record().tutorialStatus = TutorialStatus::Started;
    view_.ShowHand(stack.tag);
    if (!line_.empty()) view_.ShowDialog(line_, "", true, {stack.tag->Name()});
}

void StoreIncomeLesson::Hide() {
    // Only what is still this lesson's: another lesson may have taken the view meanwhile.
    if (shown_ && view_.HandTarget() == shown_->tag) view_.HideHand();
    if (!line_.empty() && view_.ShownDialog() == line_) view_.HideDialog();
    shown_ = nullptr;
    // A hint that made way comes back after a fresh 3 s, not at once.
    waited_ = 0.0f;
}

void StoreIncomeLesson::Complete() {
    if (shown_) Hide();
    // Written with the next full save (the collection asks for one).
    Record().tutorialStatus = TutorialStatus::Completed;
}

void StoreIncomeLesson::Update() {
    if (Record().tutorialStatus == TutorialStatus::Completed) return;
    if (shown_) {
        // Tested before MayShow, so money collected in the same frame as a panel opens completes
        // the lesson instead of just hiding the hint.
        const MachineDataTest* record = shown_->income ? shown_->income->Record() : nullptr;
        if (!record || record->storeIncome <= IdleCurrency(0, 0)) {
            Complete();  // the money the hand showed is collected
            return;
        }
        if (!MayShow() || !Reachable(*shown_)) Hide();
        return;
    }
    if (!MayShow()) {
        waited_ = 0.0f;
        return;
    }
    if (collectedByTap_ && collectedByTap_()) {
        Complete();
        return;
    }
    const Stack* waiting = nullptr;
    for (const Stack& s : stacks_)
        if (Reachable(s)) {
            waiting = &s;
            break;
        }
    if (!waiting) {
        waited_ = 0.0f;
        return;
    }
    // The wait is shared by the stacks: 2 s with one tag reachable and then 1 s with another reach
    // the 3 s, and the hand goes on the second.
    waited_ += runtime_.clock.DeltaTime();
    if (waited_ >= kWaitSeconds) Show(*waiting);
}

}  // namespace lw
