#pragma once

namespace lw {

class LoomWorker;

// The two loom workers and the questions the bobbin store and the workers ask about them. Owned by
// the scene's mill objects.
class LoomWorkerHandler {
public:
    LoomWorker* loomWorker_1 = nullptr;
    LoomWorker* loomWorker_2 = nullptr;

    // Worker 1 when it is not working; else worker 2 when it is not working and worker 1 is
    // neither at nor going to the store; else none.
    LoomWorker* CheckIdleWroker() const;
    // 1 or 2 for the worker at or going to the store (worker 1 first), else 0.
    int CheckAnyWorkerAtStorage() const;
    bool IsAnyWorkerAtMachine_1() const;
    bool IsAnyWorkerAtMachine_2() const;
};

}  // namespace lw
