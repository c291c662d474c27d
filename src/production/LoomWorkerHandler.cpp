/*
 * Answers from the workers' own flags and positions and keeps no state beyond the two pointers, so
 * a result holds only until a worker moves on.
 */
#include "production/LoomWorkerHandler.h"

#include "production/LoomWorker.h"

namespace lw {
namespace {

// A missing worker counts as being nowhere, so callers need no null test.
bool Is(const LoomWorker* worker, WorkerAt at, WorkerAt going) {
    return worker && (worker->workerAt == at || worker->workerAt == going);
}

}  // namespace

LoomWorker* LoomWorkerHandler::CheckIdleWroker() const {
    if (loomWorker_1 && !loomWorker_1->isWorkerWorking) return loomWorker_1;
    // Worker 2 can be returned here before it is hired; LoomWorker::CheckStock makes that test.
    if (loomWorker_2 && !loomWorker_2->isWorkerWorking &&
        !Is(loomWorker_1, WorkerAt::AtStorage, WorkerAt::goingToStorage))
        return loomWorker_2;
    return nullptr;
}

int LoomWorkerHandler::CheckAnyWorkerAtStorage() const {
    if (Is(loomWorker_1, WorkerAt::AtStorage, WorkerAt::goingToStorage)) return 1;
    if (Is(loomWorker_2, WorkerAt::AtStorage, WorkerAt::goingToStorage)) return 2;
    return 0;
}

bool LoomWorkerHandler::IsAnyWorkerAtMachine_1() const {
    return Is(loomWorker_1, WorkerAt::AtMachine_1, WorkerAt::goingToMachine_1) ||
           Is(loomWorker_2, WorkerAt::AtMachine_1, WorkerAt::goingToMachine_1);
}

bool LoomWorkerHandler::IsAnyWorkerAtMachine_2() const {
    return Is(loomWorker_1, WorkerAt::AtMachine_2, WorkerAt::goingToMachine_2) ||
           Is(loomWorker_2, WorkerAt::AtMachine_2, WorkerAt::goingToMachine_2);
}

}  // namespace lw
