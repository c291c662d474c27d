#pragma once
#include <vector>

#include "meta/Missions.h"

namespace lw {

// The mission list: the order of `missions` is the order in which they become current. Saved as
// {"missions":[...]} under "gameMissionData".
struct MissionData {
    std::vector<Missions> missions;

    template <class V>
    void Fields(V& v) {
        v("missions", missions);
    }
};

}  // namespace lw
