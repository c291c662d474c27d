#pragma once
#include "core/ManagerTutorialData.h"

namespace lw {

class DataManager;

// The tutorial's saved progress: the main tutorial's step and the six side tutorials' records.
// Owned by GameDatabase so that every full save writes it; the tutorial changes it in place.
struct TutorialProgress {
    int tutorialIndex = 0;
    ManagerTutorialData managerTutorialData;
    ManagerTutorialData packagingTutorialData;
    ManagerTutorialData vipTicketsTutorialData;
    ManagerTutorialData orderTutorialData;
    ManagerTutorialData prestigeTutorialData;
    ManagerTutorialData loomMachinePurchaseTutorial;

    // Reads the index and the side tutorials' records; unreadable records keep their defaults.
    // "prestigeTutorial" is written but never read back: the prestige tutorial starts from its
    // scene value at each start.
    void Load(DataManager& data);
    // Writes "tutorialIndex" and the six records, in the save order.
    void Save(DataManager& data);
};

}  // namespace lw
