#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "platform/store/JsonRecord.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;
using Json = nlohmann::ordered_json;

// The record of a new game with `spoil` applied, as stored text.
std::string SpoiledRecord(const std::function<void(Json&)>& spoil) {
    Json record = Json::parse(ToJson(GameData{}));
    spoil(record);
    return record.dump();
}

TEST(HostileSave, OutOfRangeValuesAreClampedLoggedAndTheGameRunsAtSpeed) {
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        std::function<bool(const GameData&)> loaded;
        const char* logged;
    };
    const Case cases[] = {
        {"hired collectors 2^31 - 1",
         [](Json& r) { r["viruradOdiData"]["farmData"]["cottonCollector"]["purchased"] = 2147483647; },
         [](const GameData& d) { return d.viruradOdiData.farmData.cottonCollector.purchased == 5; },
         "cottonCollector.purchased = 2147483647 lies outside 0..5; loaded as 5"},
        {"a million collectors and a million places",
         [](Json& r) {
             r["viruradOdiData"]["farmData"]["cottonCollector"]["purchased"] = 1000000;
             r["viruradOdiData"]["farmData"]["cottonCollector"]["totalCollector"] = 1000000;
             r["viruradOdiData"]["farmData"]["seeder"]["purchased"] = 1000000;
         },
         [](const GameData& d) {
             const auto& farm = d.viruradOdiData.farmData;
             return farm.cottonCollector.purchased == 5 && farm.cottonCollector.totalCollector == 5 &&
                    farm.seeder.purchased == 5;
         },
         "totalCollector = 1000000"},
        {"goods beyond any store",
         [](Json& r) {
             r["farmStorage"] = 2147483647;
             r["whiteClothStorage"] = -4;
         },
         [](const GameData& d) { return d.farmStorage == 1000 && d.whiteClothStorage == 0; },
         "farmStorage = 2147483647"},
        {"indexes outside their tables",
         [](Json& r) {
             r["seedingIndex"] = -7;
             r["bobbineMachineIndex"] = 99;
             r["cottonPlantDatas"] = Json::array({{{"plantIndex", 5000}, {"cottonPlantState", 42}}});
             r["machineDataTests"][0]["machineType"] = 9;
         },
         [](const GameData& d) {
             return d.seedingIndex == 0 && d.bobbineMachineIndex == 3 &&
                    d.cottonPlantDatas[0].cottonPlantState == CottonPlantState::Collected &&
                    d.machineDataTests[0].machineType == Machines::Loom;
         },
         "cottonPlantDatas[0].cottonPlantState = 42"},
        {"levels and rule steps outside their ranges",
         [](Json& r) {
             r["trollyFectoryCapacityAddLimit"] = 0;
             r["machineDataTests"][3]["levelNumberOptimize"] = {{"m_value", 0.5}, {"m_exp", 2000000000}};
             r["machineDataTests"][3]["incomeCurrentlevel"] = 2147483647;
             r["bobbineWorkerSpeed"] = 1e30;
         },
         [](const GameData& d) {
             const MachineDataTest* bobbin = d.FindMachine("bobbin_1");
             return d.trollyFectoryCapacityAddLimit == 1 && bobbin->levelNumberOptimize == IdleCurrency(75) &&
                    bobbin->incomeCurrentlevel == SavedGameLimits::kMaxLevel && d.bobbineWorkerSpeed <= 31.0f;
         },
         "trollyFectoryCapacityAddLimit = 0 lies outside 1.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.store.SetText(keys::kGameData, SpoiledRecord(c.spoil));
        const auto start = std::chrono::steady_clock::now();
        f.Boot();
        f.Seconds(10.0f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(f.Db().LoadedNewGame());
        EXPECT_TRUE(c.loaded(f.Data()));
        EXPECT_TRUE(f.log.Contains(LogLevel::Error, c.logged));
        EXPECT_LT(seconds, 5.0) << "10 s of play took " << seconds << " s";
    }
}

TEST(HostileSave, NonFiniteMoneyMakesTheRecordUnreadableKeptAsideAndANewGame) {
    GameFixture f;
    const std::string text = R"({"userMoney":{"m_value":1e999,"m_exp":0},"farmStorage":3})";
    f.store.SetText(keys::kGameData, text);
    f.Boot();
    EXPECT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), text);
    EXPECT_EQ(f.View().income(), IdleCurrency(0, 0));
}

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
