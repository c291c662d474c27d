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
// It also tells, for a few seconds, what the store did on its own (a damaged or removed save file
// replaced by a new one). It lets taps through and stays above the panels. Owned by the game scene; its
// widgets belong to the UI tree under `hud`, which must outlive it.
class SaveNotice {
public:
    SaveNotice(SaveScheduler& saves, Widget& hud);

    // "Progress is not being saved: <why>."
    static std::string MessageFor(const std::string& why);
    // What the store did on its own, as a sentence, and that the progress is saved.
    static std::string NoticeFor(const std::string& what);

    Panel* panel = nullptr;
    Text* text = nullptr;

private:
    Subscription stopped_;
    Subscription resumed_;
    Subscription noticed_;
    Subscription noticeOver_;
};

}  // namespace lw
