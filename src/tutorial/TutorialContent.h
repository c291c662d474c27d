#pragma once
// The tutorial's scene data (assets/scene/tutorial.json): the dialog of every step of the main
// tutorial and of the side tutorials, its button's label, and what the step's hand points at.
#include <string>
#include <vector>

namespace lw {

// One step's content. An empty `dialog` means the step has no object: its dialog stays hidden.
// `button` empty: the dialog has no button (the step waits for a game event or a tap elsewhere).
// `hand`: the widget the pointing hand shows on, or "world:NAME" for the direction hand over the
// world object NAME; empty: no hand, unless a screen shows one.
// `subject`: the widgets the step explains (a screen's title, the figures it talks about); the
// dialog is placed where it covers none of them, nor the hand's control.
struct TutorialStepContent {
    std::string dialog;
    std::string button;
    std::string hand;
    std::vector<std::string> subject;

    template <class V>
    void Fields(V& v) {
        v("dialog", dialog);
        v("button", button);
        v("hand", hand);
        v("subject", subject);
    }
};

struct TutorialContent {
    std::vector<TutorialStepContent> steps;  // indices 0..21
    std::vector<TutorialStepContent> packagingTutorial;
    std::vector<TutorialStepContent> managerTutorial;
    std::vector<TutorialStepContent> orderTutorial;
    std::vector<TutorialStepContent> vipTickets;
    std::vector<TutorialStepContent> prestigeTutorial;
    std::vector<TutorialStepContent> loomMachinePurchaseTutorial;
    // The store-income lesson's one step (its hand goes on the tag of the machine whose money waits).
    std::vector<TutorialStepContent> storeIncomeTutorial;

    template <class V>
    void Fields(V& v) {
        v("steps", steps);
        v("packagingTutorial", packagingTutorial);
        v("managerTutorial", managerTutorial);
        v("orderTutorial", orderTutorial);
        v("vipTickets", vipTickets);
        v("prestigeTutorial", prestigeTutorial);
        v("loomMachinePurchaseTutorial", loomMachinePurchaseTutorial);
        v("storeIncomeTutorial", storeIncomeTutorial);
    }
};

}  // namespace lw
