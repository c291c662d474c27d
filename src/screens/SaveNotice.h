#pragma once
#include <string>

#include "platform/base/Event.h"

namespace lw {

class Panel;
class SaveScheduler;
class Text;
class Widget;

// The HUD's small notice that progress is not being saved, and why: it shows when the saves start
// failing and hides when one works again (the scheduler raises each once per run of failures).
// It lets taps through and stays above the panels. Owned by the game scene; its widgets belong to
// the UI tree under `hud`, which must outlive it.
class SaveNotice {
public:
    SaveNotice(SaveScheduler& saves, Widget& hud);

    // "Progress is not being saved: <why>."
    static std::string MessageFor(const std::string& why);

    Panel* panel = nullptr;
    Text* text = nullptr;

private:
    Subscription stopped_;
    Subscription resumed_;
};

}  // namespace lw
