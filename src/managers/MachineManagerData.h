#pragma once

namespace lw {

// A machine manager's own value: the factor its machine's income is multiplied by.
struct MachineManagerData {
    float incomeMultiplier = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("incomeMultiplier", incomeMultiplier);
    }
};

}  // namespace lw
