/*
 * Boots the game on saved records whose values are out of range or unreadable, then checks what
 * was loaded, what was logged and what was kept aside. The table test spoils the store before the
 * boot, compares the loaded values at once and then plays on with them. The tutorial test leaves
 * the game out and loads its records straight from a memory store. The later tests store text that
 * cannot be read as its record, and expect that text under the same key with ".unreadable" added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/EconomyBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MissionsBuilder.h"
#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "core/TutorialProgress.h"
#include "economy/BobbinValidation.h"
#include "economy/EconomyObjects.h"
#include "economy/UpgradeRecordSet.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerObjects.h"
#include "managers/TrollyManager.h"
#include "meta/MetaObjects.h"
#include "meta/Mission.h"
#include "meta/MissionObjects.h"
#include "meta/OrderStatus.h"
#include "platform/base/LogCapture.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;
using Json = nlohmann::ordered_json;

// The record of a new game with `spoil` applied, as stored text.
std::string SpoiledRecord(const std::function<void(Json&)>& spoil) {
    // Starting from a complete new game's record leaves the spoiled fields as the sole difference.
    // Writing through [] on ordered_json creates a key that is not there, so a misspelled field
    // name would add a field and leave the real one as it was.
    Json record = Json::parse(ToJson(GameData{}));
    spoil(record);
    return record.dump();
}

// Spoils the saved game record.
std::function<void(GameFixture&)> GameRecord(std::function<void(Json&)> spoil) {
    // The callable is copied into the returned function, because it runs later, from the test's
    // loop. It replaces whatever was stored under kGameData before.
    return [spoil](GameFixture& f) { f.store.SetText(keys::kGameData, SpoiledRecord(spoil)); };
}

// Looks the manager up by the name in its loaded data, so the game has to be booted first. An
// unknown name throws, which gtest reports as a failure of the test, and callers need no null
// check. The reference points into the running game and must not outlive it.
ManagerBase& ManagerNamed(GameFixture& f, const std::string& name) {
    for (const auto& m : FindManagerObjects(f.Game())->managers)
        if (m->managerCommanData.managerName == name) return *m;
    throw std::runtime_error("no manager " + name);
}

// The slots the scene gave the store whose count `field` saves (kMaxStoredGoods when none).
int StoreSlots(GameFixture& f, const char* field) {
    const auto& slots = f.Db().limits.storeSlots;
    const auto found = slots.find(field);
    // A field without an entry gives the general limit and no error, so a wrong field name goes
    // unnoticed here.
    return found == slots.end() ? SavedGameLimits::kMaxStoredGoods : found->second;
}

// A row passes when the game loads as a saved one, the values end in range and the log names a
// value that was moved. Several fields may be spoiled in one row while a single log fragment is
// checked; the others are covered by their loaded values.
TEST(HostileSave, OutOfRangeValuesAreClampedLoggedAndTheGamePlaysOn) {
    // `spoil` runs on the store before the boot and `loaded` on the running game after it.
    // `logged` is a fragment of an error line, so a text ending in "0.." leaves the upper limit
    // open.
    struct Case {
        const char* name;
        std::function<void(GameFixture&)> spoil;
        std::function<bool(GameFixture&)> loaded;
        std::string logged;
    };
    // The upgrade record is stored under separate keys, the machine's name followed by the
    // field's, and not as one JSON text.
    const std::string recordName = BobbinValidation::kFirstMachineName;
    const Case cases[] = {
        {"hired collectors 2^31 - 1", GameRecord([](Json& r) {
             r["viruradOdiData"]["farmData"]["cottonCollector"]["purchased"] = 2147483647;
         }),
         [](GameFixture& f) { return f.Data().viruradOdiData.farmData.cottonCollector.purchased == 5; },
         "cottonCollector.purchased = 2147483647 lies outside 0..5; loaded as 5"},
        {"a million collectors and a million places", GameRecord([](Json& r) {
             // The count and its number of places are spoiled together. If the count were held
             // just to the saved places, a million places would let a million collectors through;
             // both have to end at 5.
             r["viruradOdiData"]["farmData"]["cottonCollector"]["purchased"] = 1000000;
             r["viruradOdiData"]["farmData"]["cottonCollector"]["totalCollector"] = 1000000;
             r["viruradOdiData"]["farmData"]["seeder"]["purchased"] = 1000000;
         }),
         [](GameFixture& f) {
             const auto& farm = f.Data().viruradOdiData.farmData;
             return farm.cottonCollector.purchased == 5 && farm.cottonCollector.totalCollector == 5 &&
                    farm.seeder.purchased == 5;
         },
         "totalCollector = 1000000"},
        {"goods beyond a store's slots", GameRecord([](Json& r) {
             // The two high counts must come down to the slots of their own stores, and -4 must
             // come up to 0.
             r["farmStorage"] = 2147483647;
             r["loomStorageCount"] = 999;
             r["whiteClothStorage"] = -4;
         }),
         [](GameFixture& f) {
             const int farmSlots = StoreSlots(f, "farmStorage");
             // The first comparison proves that the scene has an entry for this store. Without it
             // StoreSlots could return kMaxStoredGoods, and a count cut to that general limit
             // would pass.
             return farmSlots < SavedGameLimits::kMaxStoredGoods && f.Data().farmStorage == farmSlots &&
                    f.Data().loomStorageCount == StoreSlots(f, "loomStorageCount") &&
                    f.Data().whiteClothStorage == 0;
         },
         "loomStorageCount = 999 lies outside 0.."},
        {"indexes outside their tables", GameRecord([](Json& r) {
             // An index below the table goes to its first entry and one above to its last: -7
             // loads as 0 and 99 as 3.
             r["seedingIndex"] = -7;
             r["bobbineMachineIndex"] = 99;
             // Json::array makes the outer braces a list holding one plant. The inner braces
             // become an object because their pairs start with a string.
             r["cottonPlantDatas"] = Json::array({{{"plantIndex", 5000}, {"cottonPlantState", 42}}});
             r["machineDataTests"][0]["machineType"] = 9;
         }),
         [](GameFixture& f) {
             const GameData& d = f.Data();
             return d.seedingIndex == 0 && d.bobbineMachineIndex == 3 &&
                    d.cottonPlantDatas[0].cottonPlantState == CottonPlantState::Collected &&
                    d.machineDataTests[0].machineType == Machines::Loom;
         },
         "cottonPlantDatas[0].cottonPlantState = 42"},
        {"levels and rule steps outside their ranges", GameRecord([](Json& r) {
             r["trollyFectoryCapacityAddLimit"] = 0;
             // An amount is m_value times ten to the power m_exp, so this one is far larger than a
             // double can hold. It still counts as a finite amount and is brought down to 75,
             // unlike the infinity in the upgrade record below.
             r["machineDataTests"][3]["levelNumberOptimize"] = {{"m_value", 0.5}, {"m_exp", 2000000000}};
             r["machineDataTests"][3]["incomeCurrentlevel"] = 2147483647;
             r["bobbineWorkerSpeed"] = 1e30;
         }),
         [](GameFixture& f) {
             const GameData& d = f.Data();
             // The row spoils the machine by its position, 3, and reads it back by name, so it
             // relies on bobbin_1 being the fourth machine of a new game's record.
             const MachineDataTest* bobbin = d.FindMachine("bobbin_1");
             return d.trollyFectoryCapacityAddLimit == 1 && bobbin->levelNumberOptimize == IdleCurrency(75) &&
                    bobbin->incomeCurrentlevel == SavedGameLimits::kMaxLevel && d.bobbineWorkerSpeed <= 31.0f;
         },
         "trollyFectoryCapacityAddLimit = 0 lies outside 1.."},
        {"an upgrade record's level beyond its range and a multiplier that is not finite",
         [recordName](GameFixture& f) {
             f.store.SetInt(recordName + BobbinBaseValidation::kBobbinIncomeCurrentLevel, 2147483647);
             // Infinity is handled differently from a level that is too high: it is not clamped to
             // a limit but replaced by the record's m_valueMultiplierBobbinIncome, and the stored
             // value is kept aside.
             f.store.SetFloat(recordName + BobbinBaseValidation::kValueMultiplierBobbinIncome,
                              std::numeric_limits<float>::infinity());
         },
         [recordName](GameFixture& f) {
             const BobbinValidation& record = FindEconomyObjects(f.Game())->upgradeRecords->bobbinValidation;
             return record.bobbinIncomeCurrentLevel == SavedGameLimits::kMaxLevel &&
                    record.valueMultiplierBobbinIncome == record.m_valueMultiplierBobbinIncome &&
                    f.data.HasKey(recordName + BobbinBaseValidation::kValueMultiplierBobbinIncome +
                                  ".unreadable");
         },
         "ValueMutiplierBobbinIncome = inf is not a number the game can use"},
        {"a manager's level and card cost beyond their ranges",
         [](GameFixture& f) {
             f.store.SetText("Nora", R"({"managerData":{"incomeMultiplier":2.0},"managerCommanData":)"
                                     R"({"managerName":"Nora","managerLevel":2147483647,"requiredCard":0}})");
         },
         [](GameFixture& f) {
             // The two fields have different low ends: a level may be 0, while a card cost of 0
             // has to load as 1.
             const ManagerCommanData& c = ManagerNamed(f, "Nora").managerCommanData;
             return c.managerLevel == ManagerBase::kMaxManagerLevel && c.requiredCard == 1;
         },
         "Nora.managerLevel = 2147483647 lies outside 0..30"},
        {"a trolley manager's grant beyond its top level's",
         [](GameFixture& f) {
             f.store.SetText("Otto", R"({"managerData":{"capacity":2147483647,"speedMultiplier":1e30},)"
                                     R"("managerCommanData":{"managerName":"Otto","managerLevel":2}})");
         },
         [](GameFixture& f) {
             // The cast is to a reference, so a manager of another class throws std::bad_cast and
             // fails the test.
             const auto& otto = dynamic_cast<TrollyManager&>(ManagerNamed(f, "Otto"));
             // The bound is the grant of the top level, 30, and not that of the saved level 2.
             // Computing it with GrantAt keeps the row right when the grant's numbers change.
             const TrollyManagerData top = TrollyManager::GrantAt(ManagerBase::kMaxManagerLevel);
             return otto.trollyManagerData.capacity == top.capacity &&
                    otto.trollyManagerData.speedMultiplier == top.speedMultiplier;
         },
         "Otto.capacity = 2147483647 lies outside 0.."},
        {"more missions than the game has, of kinds it does not have",
         [](GameFixture& f) {
             Json missions = Json::array();
             // The entries carry the ids 0 to 199, with a wrong type, level and machine in each.
             // The list has to be cut to the length of the authored one as well as having its
             // values moved.
             for (int i = 0; i < 200; ++i)
                 missions.push_back(
                     {{"missionId", i}, {"missionType", 99}, {"maxLevel", -5}, {"machines", 77}});
             // The double braces make an object with the key "missions". With single braces
             // nlohmann would build a two-element array instead.
             f.store.SetText(keys::kGameMissionData, Json{{"missions", missions}}.dump());
         },
         [](GameFixture& f) {
             const Mission& mission = *FindMissionObjects(f.Game())->mission;
             const Missions& first = mission.missionDatas.missions.at(0);
             return mission.missionDatas.missions.size() == mission.authoredMissions.size() &&
                    first.missionType == MissionType::CompleteOrder && first.maxLevel == 0 &&
                    first.machines == Machines::StatisitcsArea;
         },
         "gameMissionData.missions[0].missionType = 99 lies outside 0..3"},
        {"a machine manager's multiplier below its start and another beyond its level's",
         [](GameFixture& f) {
             f.store.SetText("Nora", R"({"managerData":{"incomeMultiplier":-5.0},"managerCommanData":)"
                                     R"({"managerName":"Nora","managerType":1,"managerSubType":1}})");
             // The limit here follows the saved level, unlike the trolley manager's grant: level 3
             // allows 9, so 1e30 loads as 9.
             f.store.SetText("Lena", R"({"managerData":{"incomeMultiplier":1e30},"managerCommanData":)"
                                     R"({"managerName":"Lena","managerType":1,"managerSubType":5,)"
                                     R"("isUnlock":true,"managerLevel":3}})");
         },
         [](GameFixture& f) {
             // Lena's multiplier is compared with MultiplierAt and also with the plain number 9,
             // so a changed rule is noticed even though both sides of the first comparison would
             // move together.
             const auto& nora = dynamic_cast<MachineWorkerManager&>(ManagerNamed(f, "Nora"));
             const auto& lena = dynamic_cast<MachineWorkerManager&>(ManagerNamed(f, "Lena"));
             // The scene starts every machine manager at 1: level 3 is 1.5 x 2 x 3.
             return nora.machineManagerData.incomeMultiplier == 1.0f &&
                    lena.machineManagerData.incomeMultiplier == MachineWorkerManager::MultiplierAt(1.0f, 3) &&
                    lena.machineManagerData.incomeMultiplier == 9.0f;
         },
         "Lena.incomeMultiplier = 1e+30 lies outside 1..9; loaded as 9"},
        {"mission rewards below zero and beyond the largest the missions give",
         [](GameFixture& f) {
             const Json cash = {
                 {"missionId", 2}, {"rewardType", 0}, {"reward", {{"m_value", 0.5}, {"m_exp", 2000000000}}}};
             // The amount is -7 times 10^2, which is -700, and has to load as 0.
             const Json gems = {
                 {"missionId", 3}, {"rewardType", 1}, {"reward", {{"m_value", -7.0}, {"m_exp", 2}}}};
             f.store.SetText(keys::kGameMissionData, Json{{"missions", {cash, gems}}}.dump());
         },
         [](GameFixture& f) {
             const Mission& mission = *FindMissionObjects(f.Game())->mission;
             // The cash limit is found in the authored missions, so the row needs no number of its
             // own. Gem rewards are skipped because they are a different currency and must not
             // raise the cash limit.
             IdleCurrency largestCash(0, 0);
             for (const Missions& m : mission.authoredMissions)
                 if (m.rewardType == RewardType::cash && m.reward > largestCash) largestCash = m.reward;
             const auto& loaded = mission.missionDatas.missions;
             // Requiring a largest reward above zero keeps the row from passing by comparing 0
             // with 0 when no authored mission pays cash.
             return largestCash > IdleCurrency(0, 0) && loaded.at(0).reward == largestCash &&
                    loaded.at(1).reward == IdleCurrency(0, 0);
         },
         "gameMissionData.missions[1].reward = -7#2 lies outside 0#0..0."},
        {"a prestige index beyond the mill table",
         [](GameFixture& f) { f.store.SetInt(keys::kPrestigeIndex, 2147483647); },
         [](GameFixture& f) {
             const PrestigeData& p = f.Db().prestigeData;
             // The table must not be empty, or the last index would be -1 and an index of -1 would
             // pass. The size is cast to int before the subtraction because it is unsigned and
             // would wrap at 0.
             return !p.prestigeDetails.empty() && p.index == static_cast<int>(p.prestigeDetails.size()) - 1;
         },
         "PRESTIGE_INDEX = 2147483647 lies outside 0.."},
        {"a stored order of more pieces than the warehouse holds, paying less than nothing",
         [](GameFixture& f) {
             f.store.SetText(keys::kOrdreStatus,
                             R"({"productCount":2147483647,"remainingProduct":-2147483648,"productType":7,)"
                             R"("orderStatusType":1,"orderValue":{"m_value":-0.5,"m_exp":3},)"
                             R"("bizValue":{"m_value":-0.3,"m_exp":1}})");
         },
         [](GameFixture& f) {
             const OrderStatus& panel = *FindMetaObjects(f.Game())->orderStatus;
             // A missing order fails the row here, before anything is read through the pointer.
             if (!panel.customerOrder) return false;
             const CustomerOrder& order = *panel.customerOrder;
             // An order holds between 1 piece and the slots of the white cloth store, while its
             // remaining pieces may go down to 0. Both negative payments load as zero.
             return order.productCount == StoreSlots(f, "whiteClothStorage") && order.remainingProduct == 0 &&
                    order.productType == FashionType::WhiteCloth && order.orderValue == IdleCurrency(0, 0) &&
                    order.bizValue == IdleCurrency(0, 0);
         },
         "ordreStatus.productCount = 2147483647 lies outside 1.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row gives it its own store, game and log, so no row can pass on
        // an error line left by an earlier one.
        GameFixture f;
        // A readable game record is written first, so a row that spoils some other record still
        // loads a saved game. Rows made with GameRecord write over it, which is why the spoiling
        // comes second.
        f.store.SetText(keys::kGameData, ToJson(GameData{}));
        c.spoil(f);
        f.Boot();
        EXPECT_FALSE(f.Db().LoadedNewGame());
        EXPECT_TRUE(c.loaded(f));  // as loaded, before play moves anything
        EXPECT_TRUE(f.log.Contains(LogLevel::Error, c.logged));
        // Ten seconds of play on what was loaded (bench_hostile_save times it against a new game).
        f.Seconds(10.0f);
    }
}

// The tutorial's records alone, as the game database reads them at every load.
TEST(HostileSave, TutorialIndexAndSideRecordsOutsideTheirTablesLoadInRangeLogged) {
    struct Case {
        const char* key;
        const char* text;
        // A pointer to member lets one loop check different records: `progress.*c.record` picks
        // the one that belongs to the row's key.
        ManagerTutorialData TutorialProgress::*record;
        int step;
        TutorialStatus status;
        const char* logged;
    };
    // The last step differs between records: 2 for packaging, 4 for the VIP tickets and 0 for the
    // order, where a stored 5 loads as 0. Step and status are limited separately, so a status in
    // range, such as the 2 stored beside step 99, stays as saved.
    const Case cases[] = {
        {keys::kManagerTutorial, R"({"managerTutorialIndex":2147483647,"tutorialStatus":42})",
         &TutorialProgress::managerTutorialData, TutorialProgress::kManagerLastStep,
         TutorialStatus::Completed, "managerTutorial.tutorialStatus = 42 lies outside 0..3; loaded as 3"},
        {keys::kPackagingTutorial, R"({"managerTutorialIndex":-9,"tutorialStatus":-3})",
         &TutorialProgress::packagingTutorialData, 0, TutorialStatus::notReadyForStart,
         "packagingTutorial.managerTutorialIndex = -9 lies outside 0..2; loaded as 0"},
        {keys::kVipTickets, R"({"managerTutorialIndex":99,"tutorialStatus":2})",
         &TutorialProgress::vipTicketsTutorialData, TutorialProgress::kVipTicketsLastStep,
         TutorialStatus::Started, "vipTickets.managerTutorialIndex = 99 lies outside 0..4; loaded as 4"},
        {keys::kOrderTutorial, R"({"managerTutorialIndex":5,"tutorialStatus":1})",
         &TutorialProgress::orderTutorialData, 0, TutorialStatus::awaitForStart,
         "orderTutorial.managerTutorialIndex = 5 lies outside 0..0; loaded as 0"},
        {keys::kLoomMachinePurchaseTutorial, R"({"managerTutorialIndex":-2147483648,"tutorialStatus":4})",
         &TutorialProgress::loomMachinePurchaseTutorial, 0, TutorialStatus::Completed,
         "loomMachinePurchaseTutorial.tutorialStatus = 4 lies outside 0..3; loaded as 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The capture has to exist before the load, which is when the error lines are written.
        LogCapture log;
        MemoryPreferenceStore store;
        DataManager data(store);
        store.SetText(c.key, c.text);
        TutorialProgress progress;
        progress.Load(data);
        const ManagerTutorialData& loaded = progress.*c.record;
        EXPECT_EQ(loaded.managerTutorialIndex, c.step);
        EXPECT_EQ(loaded.tutorialStatus, c.status);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
    }
    // The main index: past the end, and below the stopped state -1, is the tutorial done; the
    // states the game itself saves load unchanged.
    const std::pair<int, int> indexes[] = {{2147483647, 22}, {23, 22}, {-2, 22}, {-2147483648, 22},
                                           {-1, -1},         {0, 0},   {13, 13}, {22, 22}};
    // The main index is not clamped to the nearer end: -2 loads as 22 and not as -1, because -1 is
    // a valid state of its own.
    for (const auto& [saved, loadedAs] : indexes) {
        SCOPED_TRACE(saved);
        LogCapture log;
        MemoryPreferenceStore store;
        DataManager data(store);
        store.SetInt(keys::kTutorialIndex, saved);
        TutorialProgress progress;
        progress.Load(data);
        EXPECT_EQ(progress.tutorialIndex, loadedAs);
        // Comparing two booleans checks both directions: 23 must be logged as moved, and 13 must
        // load without such a line.
        EXPECT_EQ(log.Contains(LogLevel::Error, "tutorialIndex = " + std::to_string(saved) +
                                                    " lies outside -1..22; loaded as 22"),
                  saved != loadedAs);
    }
}

TEST(HostileSave, NonFiniteMoneyMakesTheRecordUnreadableKeptAsideAndANewGame) {
    GameFixture f;
    // 1e999 is too large for a double, so the whole text fails to read. The goods beside it are
    // not rescued, whereas a value that is merely out of range costs its own field.
    const std::string text = R"({"userMoney":{"m_value":1e999,"m_exp":0},"farmStorage":3})";
    f.store.SetText(keys::kGameData, text);
    f.Boot();
    EXPECT_TRUE(f.Db().LoadedNewGame());
    // The kept copy must equal the stored text exactly; one written again from parsed values would
    // not do.
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), text);
    EXPECT_EQ(f.View().income(), IdleCurrency(0, 0));
}

// A reward that is no finite number cannot be read: the mission list is kept aside with the
// game record, as for any unreadable list, and the game starts anew with the authored missions.
// A mission list that cannot be read is kept aside and starts again; the works it came with loads.
TEST(HostileSave, AnUnreadableMissionListIsKeptAsideAndTheWorksLoads) {
    GameFixture f;
    const std::string missions = R"({"missions":[{"missionId":2,"reward":{"m_value":1e999,"m_exp":0}}]})";
    GameData saved;
    // A new game has no money, so 4321 after the boot proves that the stored record was loaded.
    saved.userMoney = IdleCurrency(4321, 0);
    f.store.SetText(keys::kGameData, ToJson(saved));
    f.store.SetText(keys::kGameMissionData, missions);
    f.Boot();
    EXPECT_FALSE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.Db().gameData.userMoney, IdleCurrency(4321, 0));
    EXPECT_EQ(f.data.GetString("gameMissionData.unreadable"), missions);
    const Mission& mission = *FindMissionObjects(f.Game())->mission;
    // The authored missions take the place of the unreadable list, so the game is not left without
    // missions.
    EXPECT_EQ(mission.missionDatas.missions.size(), mission.authoredMissions.size());
}

// The stored texts fail in different ways: two are not JSON, and "[1, 2]" is valid JSON but a list
// where the order should be an object. Their failure must not turn the load of the readable game
// record into a new game.
TEST(HostileSave, UnreadableManagerAndOrderRecordsAreKeptAsideNotResetSilently) {
    GameFixture f;
    f.store.SetText(keys::kGameData, ToJson(GameData{}));
    f.store.SetText("Nora", "{not a manager");
    f.store.SetText(keys::kOrdreStatus, "[1, 2]");
    f.store.SetText(keys::kManagerTutorial, "tutorial?");
    f.Boot();
    EXPECT_FALSE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.data.GetString("Nora.unreadable"), "{not a manager");
    EXPECT_EQ(f.data.GetString("ordreStatus.unreadable"), "[1, 2]");
    EXPECT_EQ(f.data.GetString("managerTutorial.unreadable"), "tutorial?");
}

}  // namespace
}  // namespace lw
