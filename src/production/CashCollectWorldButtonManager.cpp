/*
 * Maps the source of a tapped sign to one of four machine pointers and calls CollectCash on it;
 * while that pointer is null the tap does nothing.
 */
#include "production/CashCollectWorldButtonManager.h"

#include "production/BobbinMachineManager.h"
#include "production/LoomMachine.h"

namespace lw {

void CashCollectWorldButtonManager::CashCollectClicked(CashCollectFrom from) {
    switch (from) {
        case CashCollectFrom::bobbin_1:
            if (bobbinMachineManager_1) bobbinMachineManager_1->CollectCash();
            break;
        case CashCollectFrom::loom_1:
            if (loomMachine_1) loomMachine_1->CollectCash();
            break;
        case CashCollectFrom::loom_2:
            if (loomMachine_2) loomMachine_2->CollectCash();
            break;
        case CashCollectFrom::loom_3:
            if (loomMachine_3) loomMachine_3->CollectCash();
            break;
        // These two share an empty branch, as no machine pointer is held for either.
        case CashCollectFrom::none:
        case CashCollectFrom::bobbin_2:
            break;
    }
}

}  // namespace lw
