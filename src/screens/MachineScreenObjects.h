#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class MachineScreenLinks;
class MachineView;
class UnLockMachine;

// Keeps the machine screen's helpers together for the life of the scene: the build step and the
// links through which the money setter, the mill and the manager panel reach the screen. An empty,
// hidden widget of the UI tree, so the scene's UI tree owns it; the screen itself is a widget of
// the gameplay screen, held here by pointer. Nothing here touches the game manager when destroyed.
class MachineScreenObjects : public Widget {
public:
    static constexpr const char* kName = "MachineScreenObjects";

    explicit MachineScreenObjects(std::string widgetName = kName);
    ~MachineScreenObjects() override;

    MachineView* machineView = nullptr;
    std::unique_ptr<UnLockMachine> unLockMachine;
    std::unique_ptr<MachineScreenLinks> links;
};

}  // namespace lw
