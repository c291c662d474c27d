#pragma once
#include "core/Types.h"

namespace lw {

// The shape of each side tutorial's saved progress.
struct ManagerTutorialData {
    int managerTutorialIndex = 0;
    TutorialStatus tutorialStatus = TutorialStatus::notReadyForStart;

    template <class V>
    void Fields(V& v) {
        v("managerTutorialIndex", managerTutorialIndex);
        v("tutorialStatus", tutorialStatus);
    }
};

}  // namespace lw
