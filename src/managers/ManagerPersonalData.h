#pragma once
#include "managers/MachineManagerData.h"
#include "managers/ManagerCommanData.h"
#include "managers/TrollyManagerData.h"

namespace lw {

// The stored wrapper of one manager's record, one shape per manager kind: the kind's own data,
// then the common data.
struct ManagerPersonalData {
    struct MachineWorker {
        MachineManagerData managerData;
        ManagerCommanData managerCommanData;

        template <class V>
        void Fields(V& v) {
            v("managerData", managerData);
            v("managerCommanData", managerCommanData);
        }
    };
    struct Trolly {
        TrollyManagerData managerData;
        ManagerCommanData managerCommanData;

        template <class V>
        void Fields(V& v) {
            v("managerData", managerData);
            v("managerCommanData", managerCommanData);
        }
    };
};

}  // namespace lw
