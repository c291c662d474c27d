#pragma once
#include <memory>

#include "platform/ui/Widget.h"

namespace lw {

class PrestigeView;

// Keeps the game scene's prestige panel view for the life of the scene. It is an empty, hidden
// widget of the UI tree (the scene builder adds it), so the UI tree owns the view and it goes with
// the scene; it also holds the hidden template row of the passed levels as a child. The panel's
// widgets themselves belong to the UI tree.
class PrestigePanelObjects : public Widget {
public:
    static constexpr const char* kName = "PrestigePanelObjects";

    explicit PrestigePanelObjects(std::string widgetName = kName);
    ~PrestigePanelObjects() override;

    std::unique_ptr<PrestigeView> view;
};

}  // namespace lw
