/*
 * Loads, creates, saves and deletes the player's game, keeping the stored record, the scene's
 * stations and the balances on screen in step. A load either restores the record through the
 * manager's hooks or, when that throws, sets the old text aside and builds a new game. Saving
 * writes the record with its format number, missions, prestige index, order and tutorial progress.
 * A prestige deletes the record but leaves the next index and the carried balances in the store,
 * where the following load and its new game pick them up.
 */
#include "core/GameDatabase.h"

#include <exception>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "core/SaveFormat.h"
#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

// The stored value of `key` as text, whatever kind it was stored as, so that a record stored as a
// number can be kept aside as it was.
std::string StoredText(const DataManager& data, const char* key, std::string_view missing) {
    // A missing key has no kind and is treated as text, so it reaches GetString below and yields
    // `missing`. A record stored as the integer 42 comes back as "42".
    switch (data.Store().KindOf(key).value_or(PrefKind::Text)) {
        case PrefKind::Int:
            return std::to_string(data.GetInt(key));
        case PrefKind::Float:
            return fmt::format("{}", data.GetFloat(key));
        case PrefKind::Text:
            break;
    }
    return data.GetString(key, missing);
}

// Logs the fields a readable record leaves out, or holds as null: they load as a new game's.
void LogAbsentFields(std::string_view text) {
    // With exceptions turned off, unreadable text gives a discarded value, which is not an object,
    // so nothing is logged.
    const auto record = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!record.is_object()) return;
    std::vector<std::string> absent;
    // A default GameData written out as JSON supplies the list of field names, so a field added to
    // GameData is covered without a change here.
    const nlohmann::ordered_json fresh = ToJsonValue(GameData{});
    for (const auto& [name, value] : fresh.items()) {
        const auto found = record.find(name);
        if (found == record.end() || found->is_null()) absent.push_back(name);
    }
    if (absent.empty()) return;
    std::string names;
    // With 11 fields absent the message names the first 8 and ends in "and 3 more".
    for (std::size_t i = 0; i < absent.size() && i < 8; ++i) names += (i ? ", " : "") + absent[i];
    if (absent.size() > 8) names += " and " + std::to_string(absent.size() - 8) + " more";
    Log::Error("Saved game: gameData lacks {} of its fields ({}); they load as a new game's", absent.size(),
               names);
}

}  // namespace

GameDatabase::GameDatabase(GameManager& manager) : manager_(manager) {}

void GameDatabase::LoadGameData() {
    DataManager& data = manager_.Data();
    // Tells a player without a record from one whose record is broken. The "##" used for a missing
    // key is not JSON, so both end in the catch below, but only the broken record is logged and
    // backed up.
    const bool hadRecord = data.HasKey(keys::kGameData);
    const std::string text = StoredText(data, keys::kGameData, "##");
    const std::string missionText = data.GetString(keys::kGameMissionData);
    prestigeData.index = data.GetInt(keys::kPrestigeIndex, 0);
    // A prestige steps to the next mill only while there is one, so the index lies in the mill
    // table (0..kMaxLevel when the scene has none).
    SavedGameLimits::ClampInt(keys::kPrestigeIndex, prestigeData.index, 0,
                              prestigeData.prestigeDetails.empty()
                                  ? SavedGameLimits::kMaxLevel
                                  : static_cast<int>(prestigeData.prestigeDetails.size()) - 1);
    tutorialProgress.Load(data);
    loadedMissionText_ = missionText;
    lastBackupKey_.reset();
    Log::Info("Data: " + text);

    const int format = SaveFormat::Stored(data);
    try {
        // A newer game's record may mean anything: it is kept aside untouched, like an unreadable one.
        if (format > SaveFormat::Current())
            throw std::runtime_error("it was saved in format " + std::to_string(format) +
                                     ", newer than this game's " + std::to_string(SaveFormat::Current()));
        gameData = FromJson<GameData>(text, RecordReadOptions{true, keys::kGameData});
        LogAbsentFields(text);
        // Clamping comes before the restore, so the stations and balances are given values already
        // within the limits.
        limits.Clamp(gameData);
        gameData.RestoreTravelSpeeds();
        RestoreFromRecord(missionText);
        loadedNewGame_ = false;
    } catch (const std::exception& e) {
        if (hadRecord) {
            Log::Error(std::string("The saved game could not be restored (") + e.what() + ")");
            BackUpUnreadable(keys::kGameData, text);
            if (!missionText.empty()) BackUpUnreadable(keys::kGameMissionData, missionText);
            // The copies are flushed before the new game starts, since its next save writes over
            // the original keys.
            data.Flush();
        }
        // Without this, SaveGameData could write the old game's missions beside the new game's
        // record.
        loadedMissionText_.clear();
        NewGame();
        loadedNewGame_ = true;
    }
}

void GameDatabase::BackUpUnreadable(const char* key, const std::string& text) {
    const std::string backup = manager_.Data().KeepUnreadable(key, text);
    // Keeps the first backup of a load. When both the game record and the missions are set aside,
    // this stays the game record's key; LoadGameData resets it.
    if (!lastBackupKey_) lastBackupKey_ = backup;
}

// Hands the clamped record to the balances, stations, order, tutorial and missions in turn. An
// exception from a step before the missions leaves this method and makes LoadGameData start a new
// game, even though some stations may already be restored.
void GameDatabase::RestoreFromRecord(const std::string& missionText) {
    IStationRestore& stations = manager_.hooks.Stations();
    LoadData();
    stations.RestorePlots(gameData);
    stations.RestoreFactoryCottonStorage(gameData);
    stations.RestoreBobbinMachines(gameData);
    stations.RestoreLoomStorage(gameData);
    stations.RestoreLooms(gameData);
    stations.RestoreWhiteClothStorage(gameData);
    // Stays empty when no order was stored, so RestoreOrder can tell that from an order stored as
    // empty text.
    std::optional<std::string> storedOrder;
    if (manager_.Data().HasKey(keys::kOrdreStatus))
        storedOrder = manager_.Data().GetString(keys::kOrdreStatus);
    manager_.hooks.Order().RestoreOrder(gameData, storedOrder);
    if (tutorialProgress.FindsStepOnLoad()) manager_.hooks.Tutorial().FindStep();
    try {
        manager_.hooks.Missions().RestoreMissions(missionText, gameData.isMissionHide);
    } catch (const std::exception& e) {
        // A mission list that cannot be read costs the missions' progress, not the works: it is
        // kept aside and the authored list starts again.
        Log::Error(std::string("The saved missions could not be restored (") + e.what() +
                   "); they start again from the first");
        BackUpUnreadable(keys::kGameMissionData, missionText);
        manager_.Data().Flush();
        // The text has just proved unreadable; while it stayed here SaveGameData could write it
        // back to the missions key.
        loadedMissionText_.clear();
        manager_.hooks.Missions().RestoreMissions(std::string{}, gameData.isMissionHide);
    }
}

void GameDatabase::LoadData() {
    // The first plot in list order that is ready for seeding wins. If none is ready, seedingIndex
    // keeps the value from the record.
    for (const CottonPlantData& plant : gameData.cottonPlantDatas) {
        if (plant.cottonPlantState == CottonPlantState::ReadyForSeeding) {
            gameData.seedingIndex = plant.plantIndex;
            break;
        }
    }
    GameplayView& view = manager_.Gameplay();
    view.AddIncome(gameData.userMoney);
    view.AddBizCoin(gameData.bizCoins);
    manager_.hooks.Stations().RestoreFarm(gameData);
}

// Replaces the record with a default one, scales its incomes for the current mill, adds the head
// start of a later mill, then sets up the stations, tutorial, upgrades and missions from it. It
// runs when a load finds no usable record, which includes the first load after a prestige.
void GameDatabase::NewGame() {
    GameplayView& view = manager_.Gameplay();
    // A restore that failed half-way may already have credited the old balances.
    view.ResetBalances();
    gameData = GameData{};

    const PrestigeDetails* level = prestigeData.Current();
    if (!level && !prestigeData.prestigeDetails.empty())
        Log::Error("Prestige index " + std::to_string(prestigeData.index) + " lies outside the mill table");
    // Without a mill entry the factor is 1 and leaves the default incomes as they are.
    const float x = level ? static_cast<float>(level->incomeMultiplier) : 1.0f;

    for (MachineDataTest& machine : gameData.machineDataTests) {
        if (auto managerMultiplier =
                manager_.hooks.Managers().MachineManagerIncomeMultiplier(machine.managerSubType))
            machine.income = machine.income * (static_cast<float>(*managerMultiplier) * x);
    }
    CottonCollector& collector = gameData.viruradOdiData.farmData.cottonCollector;
    Seeder& seeder = gameData.viruradOdiData.farmData.seeder;
    collector.cropWorkerIncome = collector.cropWorkerIncome * x;
    collector.cropWorkerIncomeMultiplier = collector.cropWorkerIncomeMultiplier * x;
    seeder.seederIncome = seeder.seederIncome * x;
    seeder.sedderIncomeMultiplier = seeder.sedderIncomeMultiplier * x;

    DataManager& data = manager_.Data();
    // Mill 0 is the very first game and gets none of this. The reward also needs a mill entry,
    // whereas the collector, trolley and packaging worker depend on the index alone.
    if (prestigeData.index != 0) {
        view.AddIncome(IdleCurrency(0, 0));
        if (level) view.AddIncome(level->prestigeRewardedIncome);
        manager_.hooks.Managers().AddCardToFirstMachineManager();
        collector.purchased = 1;
        collector.basePrice = IdleCurrency(40);
        gameData.currentFarmTrolly = 1;
        gameData.farmTrollyCurrency = IdleCurrency(1, 9);
        gameData.isPackagingWorkerAwake = true;
        gameData.isPackagingWorkerStartSleepCountDownFirstTime = true;
        manager_.hooks.Stations().StartPrestigeGame(gameData);
    }

    // Set for first and later mills alike, and before ApplyNewGameCapacities, which is passed the
    // record holding them.
    gameData.trollyCapacityFectory = 1;
    gameData.farmTrollyOrignalSpeed = 2.0f;
    gameData.farmTrollyCapacity = 2;
    gameData.whiteClothWorkerTrollyCapacity = 1;
    manager_.hooks.Stations().ApplyNewGameCapacities(gameData);

    manager_.hooks.Tutorial().FindStep();
    manager_.hooks.Tutorial().NewGameStarted();
    manager_.hooks.Upgrades().ResetToDefaults();
    manager_.hooks.Stations().RestoreLooms(gameData);
    manager_.hooks.Missions().RestoreMissions(std::string(), gameData.isMissionHide);

    // What a maintainer needs of the new game, not the whole record (which holds keys no part of
    // this game reads).
    Log::Info("New Data - a new game at prestige {}: money {}, {} farm trolley(s), {} machine records",
              prestigeData.index, gameData.userMoney.ToString(), gameData.currentFarmTrolly,
              gameData.machineDataTests.size());
    gameData.userGems = IdleCurrency(25000);

    // Gems and business coins held when the player confirmed the prestige carry over.
    if (prestigeData.index != 0 && data.HasKey(keys::kPrestigeCarryGems)) {
        IdleCurrency carriedGems =
            IdleCurrency::SetValueFromString(data.GetString(keys::kPrestigeCarryGems), gameData.userGems);
        SavedGameLimits::ClampAmount(keys::kPrestigeCarryGems, carriedGems, IdleCurrency(0, 0),
                                     SavedGameLimits::kMaxCarried);
        // The larger amount wins and the two are not added up: 30000 carried gems replace the
        // 25000, while 10000 leave the 25000 in place. Business coins are added instead.
        if (carriedGems > gameData.userGems) gameData.userGems = carriedGems;
        view.AddGem(IdleCurrency(0, 0));
        IdleCurrency carriedCoins = IdleCurrency::SetValueFromString(
            data.GetString(keys::kPrestigeCarryBizCoins), IdleCurrency(0, 0));
        SavedGameLimits::ClampAmount(keys::kPrestigeCarryBizCoins, carriedCoins, IdleCurrency(0, 0),
                                     SavedGameLimits::kMaxCarried);
        view.AddBizCoin(carriedCoins);
        // The carry is used once; left in the store, it would be granted again by another new game
        // at a later mill.
        data.DeleteKey(keys::kPrestigeCarryGems);
        data.DeleteKey(keys::kPrestigeCarryBizCoins);
    }
}

void GameDatabase::SaveGameData() {
    DataManager& data = manager_.Data();
    // LoadGameData compares this number with its own format and refuses a newer one, so it has to
    // be written along with the record.
    data.SetInt(keys::kSaveFormat, SaveFormat::Current());
    data.SetString(keys::kGameData, ToJson(gameData));
    // When the hook has no list to give, the text read at load is stored instead, so a save made
    // then does not lose the missions' progress.
    if (auto missions = manager_.hooks.Missions().MissionListJson())
        data.SetString(keys::kGameMissionData, *missions);
    else if (!loadedMissionText_.empty())
        data.SetString(keys::kGameMissionData, loadedMissionText_);
    data.SetInt(keys::kPrestigeIndex, prestigeData.index);
    if (auto order = manager_.hooks.Order().CurrentOrderJson()) data.SetString(keys::kOrdreStatus, *order);
    tutorialProgress.Save(data);
}

void GameDatabase::DeleteGameData() {
    manager_.Data().DeleteKey(keys::kGameData);
    manager_.Data().DeleteKey(keys::kGameMissionData);
    // Forgotten together with the stored key, or a later save could bring the deleted missions
    // back through its fallback.
    loadedMissionText_.clear();
}

void GameDatabase::DeleteGameDataForSetPrestige() {
    DataManager& data = manager_.Data();
    // The next scene builds the new game from the record's absence; no save may bring it back.
    manager_.SuspendSaving();
    // Not checked against the mill table here; LoadGameData does that. With 3 mills, index 2
    // becomes 3 and is clamped back to 2 on loading.
    prestigeData.index += 1;
    data.SetInt(keys::kPrestigeIndex, prestigeData.index);
    // Taken from the balances on screen, in the text form that NewGame parses back.
    data.SetString(keys::kPrestigeCarryGems, manager_.Gameplay().gem().GetStringForSave());
    data.SetString(keys::kPrestigeCarryBizCoins, manager_.Gameplay().bizCoin().GetStringForSave());
    DeleteGameData();
    // The order in progress belongs to the mill given up: the next mill's first restart must not
    // bring it back.
    data.DeleteKey(keys::kOrdreStatus);
    // Comes last so that the new index, the carried balances and the deletions are all covered by
    // it.
    data.Flush();
}

void GameDatabase::SetGameOfflineTime() {
    DataManager& data = manager_.Data();
    // Read once, so both keys describe the same moment.
    const SystemTime now = data.Now();
    data.SetDate(keys::kOfflineGameTime, now);
    data.SetString(keys::kOfflineGameTimeUtc, FormatUniversalFullDateTime(now));
}

SystemTime GameDatabase::GetGameOfflineTime() const {
    return manager_.Data().GetDate(keys::kOfflineGameTime);
}

void GameDatabase::DeleteGameOfflineTime() {
    manager_.Data().DeleteKey(keys::kOfflineGameTime);
    manager_.Data().DeleteKey(keys::kOfflineGameTimeUtc);
}

void GameDatabase::DeleteUserTotalCells() { manager_.Data().DeleteKey(keys::kUserTotalCell); }

}  // namespace lw
