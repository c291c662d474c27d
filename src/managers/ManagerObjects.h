#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace lw {

class AllManager;
class ManagerBase;
class ManagerHandler;
class ManagerUpdateHandler;
class ManagerWalk;

// The scene object that carries the manager components: an invisible, inactive widget of the UI
// tree that owns the managers, their figures' walks, the handler, the manager panel and the
// manager list, so they live exactly as long as the scene's UI. Destroying it disables the
// managers, which saves their records; it touches neither the game manager nor the behaviour
// list, which are gone by then. Made by the scene builder.
class ManagerObjects : public Widget {
public:
    static constexpr const char* kName = "ManagerObjects";

    explicit ManagerObjects(std::string widgetName = kName);
    ~ManagerObjects() override;

    std::vector<std::unique_ptr<ManagerBase>> managers;
    std::vector<std::unique_ptr<ManagerWalk>> walks;
    std::unique_ptr<ManagerHandler> managerHandler;
    std::unique_ptr<ManagerUpdateHandler> managerUpdateHandler;
    std::unique_ptr<AllManager> allManager;

    // The manager whose record is stored under `managerName`; null when none.
    ManagerBase* Find(const std::string& managerName) const;
};

}  // namespace lw
