#pragma once
#include <optional>
#include <string>

#include "core/GameData.h"
#include "core/PrestigeData.h"
#include "core/SavedGameLimits.h"
#include "core/TutorialProgress.h"
#include "currency/IdleCurrency.h"
#include "platform/store/DateFormats.h"

namespace lw {

class GameManager;

// Owns the in-memory GameData: loads it at start and restores the scene from it in a fixed
// order (or builds a new game), saves it with the other records, and deletes it for a reset or
// a prestige. One per game scene, owned by the scene; reaches the rest of the game through the
// game manager.
class GameDatabase {
public:
    explicit GameDatabase(GameManager& manager);

    GameData gameData;
    PrestigeData prestigeData;
    TutorialProgress tutorialProgress;
    IdleCurrency cellPerSecond;
    IdleCurrency cellEarningPerSecond;
    // The ranges a loaded record is brought into (the scene sets the farm's plot count).
    SavedGameLimits limits;

    // Loads "gameData", brings its values into `limits` (logging each value moved) and restores
    // every station; when the record is missing or anything in the restore fails, builds a new
    // game instead. An unreadable stored record (not JSON, a wrong type, a non-finite amount) is
    // first copied to a backup key ("gameData.unreadable", numbered when that is taken) so no
    // progress is lost; so is the record of a save in a newer format than this game knows
    // (core/SaveFormat.h), which is never read.
    void LoadGameData();
    // Writes "saveFormat" (today's format), "gameData", "gameMissionData", "PRESTIGE_INDEX", "ordreStatus",
    // "tutorialIndex" and the six tutorial records, in that order. Does not flush.
    void SaveGameData();
    // Deletes "gameData" and "gameMissionData".
    void DeleteGameData();
    // The storage side of a prestige: raises and stores the index, keeps the gem and
    // business-coin balances for the next game, deletes the game and mission records and the
    // order in progress ("ordreStatus"), flushes.
    void DeleteGameDataForSetPrestige();

    // "offline_game_time" (local time) and "offline_game_time_utc" = now.
    void SetGameOfflineTime();
    SystemTime GetGameOfflineTime() const;
    // Deletes both times of the last save.
    void DeleteGameOfflineTime();
    void DeleteUserTotalCells();

    // True when the last LoadGameData built a new game.
    bool LoadedNewGame() const { return loadedNewGame_; }
    // The backup key the last load copied an unreadable record to, if any.
    const std::optional<std::string>& LastBackupKey() const { return lastBackupKey_; }

private:
    void RestoreFromRecord(const std::string& missionText);
    void LoadData();
    void NewGame();
    void BackUpUnreadable(const char* key, const std::string& text);

    GameManager& manager_;
    std::string loadedMissionText_;
    bool loadedNewGame_ = false;
    std::optional<std::string> lastBackupKey_;
};

}  // namespace lw
