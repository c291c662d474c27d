#pragma once
// The steps of the main tutorial by what the player does at each. The saved "tutorialIndex" is the
// step's number, so the numbers never change. The tutorial runs the steps; the works ask
// TutorialProgress about them by name.

namespace lw {

enum class MainTutorialStep {
    Welcome = 0,                  // dialog
    Introduction = 1,             // dialog
    FarmIntroduction = 2,         // dialog
    FocusFarm = 3,                // dialog; the camera goes to the farm
    TapFarmToHireCollectors = 4,  // the farm screen opens in collector-hire mode
    HireCollectors = 5,           // three collectors hired
    CollectorsHired = 6,          // dialog
    FarmStoreFills = 7,           // the farm store reaches three bundles
    OpenVehicleScreen = 8,
    BuyFarmTrolley = 9,
    FirstBobbinCycle = 10,           // a bundle taken into a bobbin machine
    BobbinMachineIntroduction = 11,  // dialog
    TapBobbinMachine = 12,           // its machine screen opens
    UpgradeBobbinIncome = 13,        // income upgrades past level 8, then the machine screen closes
    IncomeUpgraded = 14,             // dialog
    TapFarmToHireSeeder = 15,        // the farm screen opens in seeder-hire mode
    HireSeeder = 16,
    SeederHired = 17,    // dialog
    TrolleyRests = 18,   // the first farm trolley reaches its rest spot
    TrolleyAsleep = 19,  // dialog
    WakeTrolley = 20,    // tapping the sleeping farm trolley
    ClosingWords = 21,   // dialog; its button ends the main tutorial
};

}  // namespace lw
