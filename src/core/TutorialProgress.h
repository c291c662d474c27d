#pragma once
#include "core/MainTutorialStep.h"
#include "core/ManagerTutorialData.h"

namespace lw {

class DataManager;

// The tutorial's saved progress: the main tutorial's step and the six side tutorials' records.
// Owned by GameDatabase so that every full save writes it; the tutorial changes it in place.
struct TutorialProgress {
    // The main tutorial's steps are 0..kLastMainStep. kMainTutorialOver, the index its last
    // step's button leaves, and -1 (all main-tutorial changes stopped) both mean it is over.
    static constexpr int kLastMainStep = 21;
    static constexpr int kMainTutorialOver = kLastMainStep + 1;
    // The step at which each side tutorial completes; a record's step lies in 0..that step.
    static constexpr int kPackagingLastStep = 2;
    static constexpr int kManagerLastStep = 3;
    static constexpr int kOrderLastStep = 0;
    static constexpr int kVipTicketsLastStep = 4;
    static constexpr int kPrestigeLastStep = 7;
    static constexpr int kLoomPurchaseLastStep = 2;
    static constexpr int kStoreIncomeLastStep = 0;

    int tutorialIndex = 0;
    ManagerTutorialData managerTutorialData;
    ManagerTutorialData packagingTutorialData;
    ManagerTutorialData vipTicketsTutorialData;
    ManagerTutorialData orderTutorialData;
    ManagerTutorialData prestigeTutorialData;
    ManagerTutorialData loomMachinePurchaseTutorial;
    // The store-income lesson (StoreIncomeLesson); a save without it has not had the lesson.
    ManagerTutorialData storeIncomeTutorialData;

    // Reads the index and the side tutorials' records; unreadable records are kept aside and keep
    // their defaults. "prestigeTutorial" is written but never read back: the prestige tutorial
    // starts from its scene value at each start.
    //
    // What is read is brought into range, each value moved logged as the saved game's clamps
    // are: an index past the end loads as kMainTutorialOver (the tutorial is done), and so does
    // one below -1, since starting the tutorial again over a game that has moved on can wait for
    // a step that can no longer happen (a collector's hire when every collector is hired) with the HUD
    // locked; a side tutorial's step goes to 0..its last step, its status to the nearest status
    // (above Completed is Completed, below notReadyForStart is notReadyForStart).
    void Load(DataManager& data);
    // Writes "tutorialIndex" and the seven records, in the save order.
    void Save(DataManager& data);

    // --- the questions the works ask of the main tutorial ---
    bool IsAt(MainTutorialStep step) const { return tutorialIndex == static_cast<int>(step); }
    // Past `step` by its number; -1 (all main-tutorial changes stopped) is past none.
    bool IsPast(MainTutorialStep step) const { return tutorialIndex > static_cast<int>(step); }
    bool IsAtOrPast(MainTutorialStep step) const { return tutorialIndex >= static_cast<int>(step); }
    // The loom purchase lesson may be offered (a bobbin income upgrade past level 24, the fourth
    // bobbin waiting at the first loom): the player has woken the farm trolley.
    bool LoomPurchaseMayStart() const { return IsPast(MainTutorialStep::WakeTrolley); }
    // A loaded game looks for its main tutorial step again: up to waking the farm trolley, and -1.
    bool FindsStepOnLoad() const { return tutorialIndex <= static_cast<int>(MainTutorialStep::WakeTrolley); }
    // The main tutorial is on one of its steps (not over, not stopped).
    bool IsMainTutorialRunning() const { return tutorialIndex >= 0 && tutorialIndex <= kLastMainStep; }
    // A tap on the farm opens its screen for a hire lesson (collectors or the seeder).
    bool IsAtFarmTap() const {
        return IsAt(MainTutorialStep::TapFarmToHireCollectors) || IsAt(MainTutorialStep::TapFarmToHireSeeder);
    }
    // The farm screen's collector lesson: the tap that opens it, then the three hires.
    bool IsCollectorLesson() const {
        return IsAt(MainTutorialStep::TapFarmToHireCollectors) || IsAt(MainTutorialStep::HireCollectors);
    }
    // The farm screen's seeder lesson: the tap that opens it, then the hire.
    bool IsSeederLesson() const {
        return IsAt(MainTutorialStep::TapFarmToHireSeeder) || IsAt(MainTutorialStep::HireSeeder);
    }
    // The vehicle screen's lesson runs: opening the screen or buying the first farm trolley.
    bool IsVehicleLesson() const {
        return IsAt(MainTutorialStep::OpenVehicleScreen) || IsAt(MainTutorialStep::BuyFarmTrolley);
    }
};

}  // namespace lw
