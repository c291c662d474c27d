/*
 * Checks how the upgrade records of the bobbin and loom machines are stored, loaded, reset and
 * deleted. A record writes its fields under keys made of its own name and a fixed suffix, and
 * loading also works out values that are not stored, such as the next income target and the
 * progress time. The first tests use bare records with an in-memory store; the last one goes
 * through the running game, where saving, showing the gameplay screen, building a new game and a
 * full reset reach the records.
 */
#include "EconomyFixture.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/ScreenData.h"

namespace lw::test {
namespace {

class UpgradeRecordKeys : public ::testing::Test {
protected:
    UpgradeRecordKeys() : data(store) {}
    // Must stay declared before the data manager: members are built in declaration order, and the
    // manager is constructed from this store.
    MemoryPreferenceStore store;
    DataManager data;
};

TEST_F(UpgradeRecordKeys, SaveWritesTheSevenKeysAndLoadReadsThemBack) {
    // The fractions used here have exact binary forms, and the values differ from one another, so
    // a swapped pair of keys would be noticed.
    BobbinValidation saved("bobbin");
    saved.levelNumberBobbinIncome = 7;
    saved.valueMultiplierBobbinIncome = 1.25f;
    saved.costMultiplierBobbinIncome = 1.5f;
    saved.bobbinIncomeCurrentLevel = 37;
    saved.levelNumberBobbinMachine = 4;
    saved.valueDeductorBobbinMachine = 0.75f;
    saved.costMultiplierBobbinMachine = 2.5f;
    saved.SaveData(data);

    // The literal names, spelling included, are the format of existing saves; changing one would
    // make the stored value unreachable. The deductor is kept under a key that says multiplier.
    // The default of -1 makes a missing key fail the check.
    EXPECT_EQ(data.GetInt("bobbinLevelNumberBobbinIncome", -1), 7);
    EXPECT_EQ(data.GetFloat("bobbinValueMutiplierBobbinIncome", -1), 1.25f);
    EXPECT_EQ(data.GetFloat("bobbinCostMutiplierBobbinIncome", -1), 1.5f);
    EXPECT_EQ(data.GetInt("bobbinbobbinIncomeCurrentLevel", -1), 37);
    EXPECT_EQ(data.GetInt("bobbinLevelNumberBobbinMachine", -1), 4);
    EXPECT_EQ(data.GetFloat("bobbinValueMutiplierBobbinMachine", -1), 0.75f);
    EXPECT_EQ(data.GetFloat("bobbinCostMutiplierBobbinMachine", -1), 2.5f);

    BobbinValidation loaded("bobbin");
    loaded.LoadData(data);
    EXPECT_EQ(loaded.levelNumberBobbinIncome, 7);
    EXPECT_EQ(loaded.valueMultiplierBobbinIncome, 1.25f);
    EXPECT_EQ(loaded.costMultiplierBobbinIncome, 1.5f);
    EXPECT_EQ(loaded.bobbinIncomeCurrentLevel, 37);
    EXPECT_EQ(loaded.levelNumberBobbinMachine, 4);
    EXPECT_EQ(loaded.valueDeductorBobbinMachine, 0.75f);
    EXPECT_EQ(loaded.costMultiplierBobbinMachine, 2.5f);
    // The target is not among the stored keys. It is worked out on loading as the next multiple of
    // 25 above level 37, which is 50.
    EXPECT_EQ(loaded.bobbinIncomeTargetLevel, 50);

    // Another record's name prefixes other keys.
    LoomValidation other("LoomMachine_2-");
    // The store holds only the keys beginning with "bobbin" at this point, so the loom record
    // finds none of its own and keeps level 1.
    other.LoadData(data);
    EXPECT_EQ(other.bobbinIncomeCurrentLevel, 1);

    loaded.DeleteData(data);
    int keysLeft = 0;
    // Counting what remains in the whole store proves both that the deletion covers all seven keys
    // and that saving wrote no others.
    store.ForEachKey([&](const std::string&, PrefKind) { ++keysLeft; });
    EXPECT_EQ(keysLeft, 0);
}

TEST_F(UpgradeRecordKeys, MissingKeysGiveTheAssetValuesOrTheCurrentLevels) {
    LoomValidation loom("LoomMachine_1-");
    // The store is empty here. The fields with the m_ prefix supply the factors and the income
    // level number, while the two current levels have no such source and keep what the record
    // already holds, 12 and 5.
    loom.m_levelNumberBobbinIncome = 3;
    loom.m_valueMultiplierBobbinIncome = 1.1f;
    loom.m_costMultiplierBobbinIncome = 1.2f;
    loom.m_valueDeductorBobbinMachine = -0.5f;
    loom.m_costMultiplierBobbinMachine = 1.3f;
    loom.bobbinIncomeCurrentLevel = 12;
    loom.levelNumberBobbinMachine = 5;
    loom.LoadData(data);
    EXPECT_EQ(loom.levelNumberBobbinIncome, 3);
    EXPECT_EQ(loom.valueMultiplierBobbinIncome, 1.1f);
    EXPECT_EQ(loom.costMultiplierBobbinIncome, 1.2f);
    EXPECT_EQ(loom.valueDeductorBobbinMachine, -0.5f);
    EXPECT_EQ(loom.costMultiplierBobbinMachine, 1.3f);
    EXPECT_EQ(loom.bobbinIncomeCurrentLevel, 12);
    EXPECT_EQ(loom.levelNumberBobbinMachine, 5);
}

TEST_F(UpgradeRecordKeys, IncomeTargetLevelAfterLoading) {
    struct Case {
        int level, step, target;
    };
    // The target is (level / step + 1) * step in whole numbers: 37 with step 25 gives 2 * 25 = 50,
    // and a level already on a multiple, such as 25, moves on to 50. A step of 0 gives a target of
    // 0 instead of a division by zero.
    for (const Case& c :
         {Case{37, 25, 50}, Case{37, 0, 0}, Case{24, 25, 25}, Case{25, 25, 50}, Case{1, 10, 10}}) {
        BobbinValidation record("bobbin");
        record.m_bobbineIncomeUpgradeDefrance = c.step;
        data.SetInt(record.Key(BobbinBaseValidation::kBobbinIncomeCurrentLevel), c.level);
        record.LoadData(data);
        EXPECT_EQ(record.bobbinIncomeTargetLevel, c.target) << c.level << " / " << c.step;
    }
}

TEST_F(UpgradeRecordKeys, ProgressTimeByKindAndName) {
    // All four records load machine level 5, so the differences below come only from the kind of
    // record and its name.
    data.SetInt(std::string("bobbin") + BobbinBaseValidation::kLevelNumberBobbinMachine, 5);
    data.SetInt(std::string("") + BobbinBaseValidation::kLevelNumberBobbinMachine, 5);
    data.SetInt(std::string("Bobbine_2") + BobbinBaseValidation::kLevelNumberBobbinMachine, 5);
    data.SetInt(std::string("LoomMachine_1-") + BobbinBaseValidation::kLevelNumberBobbinMachine, 5);
    auto configure = [](BobbinBaseValidation& r) {
        r.actualeAnimationSpeed = 2.0f;
        r.diferanceForIncreaseSpeedInAnimation = 0.1f;
        r.currentAnimationSpeed = 0.7f;
    };
    for (const char* name : {"bobbin", ""}) {
        BobbinValidation r(name);
        configure(r);
        r.LoadData(data);
        // For both names in this loop the speed grows with the level, 0.1 * 5 + 0.5 = 1.0, and the
        // time is the base value divided by it, 2.0 / 1.0 = 2.0.
        EXPECT_FLOAT_EQ(r.currentAnimationSpeed, 0.1f * 5 + 0.5f) << name;
        EXPECT_FLOAT_EQ(r.m_bobbineMachineProgressTime, 2.0f / 1.0f) << name;
    }
    BobbinValidation second("Bobbine_2");
    configure(second);
    second.LoadData(data);
    // This record ignores the level: its time is the 0.7 already set as the current speed.
    EXPECT_FLOAT_EQ(second.m_bobbineMachineProgressTime, 0.7f);

    LoomValidation loom("LoomMachine_1-");
    configure(loom);
    loom.LoadData(data);
    // A loom subtracts instead: 2.0 - 0.1 * 5 = 1.5, and the same number serves as both speed and
    // time.
    EXPECT_FLOAT_EQ(loom.currentAnimationSpeed, 2.0f - 0.1f * 5);
    EXPECT_FLOAT_EQ(loom.m_bobbineMachineProgressTime, 1.5f);
}

TEST_F(UpgradeRecordKeys, ResetGivesANewGamesLevels) {
    BobbinValidation first("bobbin"), second("Bobbine_2");
    LoomValidation loom("LoomMachine_1-");
    // The list type is spelled out because the pointers have two different types, from which the
    // compiler could not deduce a common one.
    for (BobbinBaseValidation* r : std::initializer_list<BobbinBaseValidation*>{&first, &second, &loom}) {
        r->bobbinIncomeCurrentLevel = 40;
        r->levelNumberBobbinMachine = 9;
        r->m_bobbineMachineEvolveLevel = 75;
        r->m_bobbineMachineProgressTime = 3.0f;
        // Bobbin records start locked and the loom unlocked, the opposite of what the reset must
        // give the first bobbin and the loom.
        r->isUnLock = !dynamic_cast<BobbinValidation*>(r);
        r->ResetData();
        EXPECT_EQ(r->bobbinIncomeCurrentLevel, 1) << r->name;
        EXPECT_EQ(r->levelNumberBobbinMachine, 1) << r->name;
        EXPECT_EQ(r->m_bobbineMachineEvolveLevel, 25) << r->name;
    }
    EXPECT_TRUE(first.isUnLock);
    EXPECT_FALSE(second.isUnLock);
    EXPECT_FALSE(loom.isUnLock);
    EXPECT_FLOAT_EQ(first.m_bobbineMachineProgressTime, 0.5f);
    EXPECT_FLOAT_EQ(second.m_bobbineMachineProgressTime, 0.5f);
    // The loom keeps the 3.0 set above, because its reset leaves the progress time alone, while
    // both bobbin records go back to 0.5.
    EXPECT_FLOAT_EQ(loom.m_bobbineMachineProgressTime, 3.0f);
}

// The records reach the store through the game manager's saves, new game and full reset.
using UpgradeRecordsInGame = EconomyTest;

TEST_F(UpgradeRecordsInGame, FullSaveStoresTheThreeRecordsAndANewGameResetsThem) {
    // A reference, because the test must change the very records that the manager saves and the
    // new game resets.
    UpgradeRecordSet& records = *objects->upgradeRecords;
    records.bobbinValidation.bobbinIncomeCurrentLevel = 30;
    records.loomValidation_1.bobbinIncomeCurrentLevel = 31;
    records.loomValidation_2.bobbinIncomeCurrentLevel = 32;
    records.loomValidation_1.isUnLock = true;
    f.Manager().SaveData();
    EXPECT_EQ(f.data.GetInt("bobbinbobbinIncomeCurrentLevel", 0), 30);
    EXPECT_EQ(f.data.GetInt("LoomMachine_1-bobbinIncomeCurrentLevel", 0), 31);
    EXPECT_EQ(f.data.GetInt("LoomMachine_2-bobbinIncomeCurrentLevel", 0), 32);

    // The gameplay screen's display loads them.
    records.bobbinValidation.bobbinIncomeCurrentLevel = 1;
    // The level in memory was just lowered to 1, so reading 30 afterwards shows that it came from
    // the store.
    f.View().PrepareIn(ScreenData{});
    EXPECT_EQ(records.bobbinValidation.bobbinIncomeCurrentLevel, 30);

    // A load with no saved game builds a new one, which resets the records in memory.
    f.data.DeleteKey("gameData");
    f.Db().LoadGameData();
    // The resets checked below happen only when a new game is built, so the test stops here if an
    // old one was loaded.
    ASSERT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(records.bobbinValidation.bobbinIncomeCurrentLevel, 1);
    EXPECT_EQ(records.loomValidation_2.bobbinIncomeCurrentLevel, 1);
    EXPECT_FALSE(records.loomValidation_1.isUnLock);
    EXPECT_TRUE(records.bobbinValidation.isUnLock);

    // A full reset deletes every key, the bobbin record's included.
    f.Manager().DeleteAllData();
    EXPECT_FALSE(f.data.HasKey("bobbinbobbinIncomeCurrentLevel"));
}

}  // namespace
}  // namespace lw::test
