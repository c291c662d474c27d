#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class StoreIncomeLesson;
class Tutorial;
class TutorialView;

// Keeps the game scene's tutorial for the life of the scene: an empty, hidden widget of the UI tree
// (the scene builder adds it), which nothing draws or hits. The view is a widget of the HUD.
class TutorialObjects : public Widget {
public:
    static constexpr const char* kName = "TutorialObjects";

    explicit TutorialObjects(std::string widgetName = kName);
    ~TutorialObjects() override;

    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<StoreIncomeLesson> storeIncomeLesson;  // none in a scene without a mill
    TutorialView* view = nullptr;
};

}  // namespace lw
