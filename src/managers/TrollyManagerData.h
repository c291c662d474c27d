#pragma once

namespace lw {

// A trolley manager's grant to its line (TrollyManager::GrantAt of its level): bundles or pieces
// more per trip, the driving speed's multiplier, automation. Stored with the manager's record.
struct TrollyManagerData {
    int capacity = 0;
    float speedMultiplier = 0.0f;
    bool automate = false;

    template <class V>
    void Fields(V& v) {
        v("capacity", capacity);
        v("speedMultiplier", speedMultiplier);
        v("automate", automate);
    }
};

}  // namespace lw
