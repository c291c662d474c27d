#pragma once

namespace lw {

// A trolley manager's own values. They are stored and restored; no station reads them yet.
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
