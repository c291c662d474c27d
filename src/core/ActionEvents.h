#pragma once
#include "platform/base/Event.h"

namespace lw {

class Node;

// The two game-wide events. Handlers subscribe when their objects start and drop their
// subscription token when they are disabled.
class ActionEvents {
public:
    // Packages that arrived at the packaging area (0 from the cloth-store restore).
    static inline Event<int> OnReachPackagingArea;
    // A farm trolley or the packaging worker fell asleep (or was restored asleep).
    static inline Event<Node*> OnWorkerSleep;

    static void ReachPackagingArea(int count) { OnReachPackagingArea.Invoke(count); }
    static void WorkerSleep(Node* worker) { OnWorkerSleep.Invoke(worker); }
};

}  // namespace lw
