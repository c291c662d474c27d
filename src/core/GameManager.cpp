/*
 * Runs the game scene's shared state: it loads the saved game on the first frame, writes it back
 * on pause, quit or request, and answers queries from the loaded records. Reads go through
 * Database(), so the farm and prestige getters return what the database holds at that moment and
 * keep no copy here. Saving depends on two flags: loaded_ opens it after the first load and
 * savingSuspended_ closes it again. The rest serves the screen: particle effects, duration text
 * and a registry of object templates. The tile-match mini-game uses that registry to build its
 * root object, swaps places with the factory UI while open, and swaps back through
 * QivoMatchDestroy.
 */
#include "core/GameManager.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/CashParticleHandler.h"
#include "core/GameDatabase.h"
#include "core/GameplayView.h"
#include "core/IQivoMatchRoot.h"
#include "core/ParticleFactory.h"
#include "core/PrefKeys.h"
#include "core/SaveScheduler.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/store/DataManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {

GameManager* GameManager::Instance = nullptr;

GameManager::GameManager(Runtime& runtime, DataManager& data)
    : runtime_(runtime),
      data_(data),
      particles_(std::make_unique<ParticleFactory>(runtime.scheduler, &runtime.tweens)) {
    // The newest manager takes over the registration, even while an older one is still alive.
    Instance = this;
}

GameManager::~GameManager() {
    // Delayed callbacks scheduled here capture `this`, so they must be cancelled before the
    // members go away.
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
    // Clears the pointer only if it still refers to this object; a manager built in the meantime
    // keeps its registration.
    if (Instance == this) Instance = nullptr;
}

GameDatabase& GameManager::Database() const {
    if (!gameDatabase) throw std::logic_error("GameManager: the scene has no gameDatabase");
    return *gameDatabase;
}

GameplayView& GameManager::Gameplay() const {
    if (!gameplayView) throw std::logic_error("GameManager: the scene has no gameplayView");
    return *gameplayView;
}

void GameManager::Start() {
    Database().LoadGameData();
    // Set only after the load has returned, so a SaveData reached during loading does nothing
    // instead of writing a half-restored game.
    loaded_ = true;
    // A store already known to be unable to save is reported right after the load, without waiting
    // for the first save to fail.
    if (auto reason = data_.Store().CannotSaveReason(); reason && saves) saves->Failed(*reason);
    if (windZoneRect) {
        defaultRectPosition = windZoneRect->anchoredPosition;
        defaultRectSize = windZoneRect->sizeDelta;
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (isGameInitialized) SaveData();
    // A missing key reads as 0, so reminders are scheduled until some other value is stored.
    if (data_.GetInt(keys::kNotification, 0) == 0)
        hooks.Notifications().ScheduleReminders();
    else
        hooks.Notifications().CancelPending();
}

void GameManager::OnApplicationQuit() {
    if (isGameInitialized) SaveData();
}

GameData& GameManager::defaultGameData() const { return Database().gameData; }

void GameManager::SaveData() {
    if (!loaded_ || savingSuspended_) return;
    // One commit: what was written since the last save (a manager's record, the prestige carry
    // keys deleted by a new game, the tutorial index) lands together with the game record that
    // goes with it, so a kill leaves either the last save or this one.
    Database().SaveGameData();
    hooks.Managers().SaveRecords();
    Database().SetGameOfflineTime();
    hooks.Upgrades().Save();
    // Flush returns a value only on failure. The failure's own reason is passed on, or its what()
    // text when that reason is empty, so the scheduler gets the more specific message when there
    // is one.
    if (auto failure = data_.Flush()) {
        if (saves) saves->Failed(failure->Why().empty() ? std::string(failure->what()) : failure->Why());
    } else if (saves) {
        saves->Saved();
        if (auto notice = data_.Store().TakeNotice()) saves->StoreNotice(*notice);
    }
}

void GameManager::RequestSave() {
    if (saves)
        saves->RequestSave();
    else
        SaveData();
}

void GameManager::DeleteAllData() {
    data_.DeleteAll();
    data_.DeleteKey(keys::kUserTotalCell);
    data_.DeleteKey(keys::kGameData);
    data_.DeleteKey(keys::kGameMissionData);
    data_.DeleteKey(keys::kOfflineGameTime);
    data_.DeleteKey(keys::kOfflineGameTimeUtc);
    hooks.Upgrades().DeleteBobbinKeys();
    // Written after the deletions, since DeleteAll would remove the mark too, and before the flush
    // so that it goes out with them.
    data_.SetInt(keys::kDeleteAll, 1);
    data_.Flush();
}

void GameManager::CalCulateCellGenerationPerSecond() {
    // The total is stored, not worked out on reading, so it keeps its old value after an upgrade
    // until this runs again.
    Database().cellPerSecond = hooks.Upgrades().CellEarning();
}

float GameManager::GetAllMachineMultiplier() const {
    int sum = 0;
    for (const MachineDataTest& m : Database().gameData.machineDataTests)
        sum += m.incomeCurrentlevel + static_cast<int>(m.levelNumberOptimize);
    // The cast to float comes before the division, which keeps the fraction. A sum of 25 gives
    // 2.5; a sum of 7 gives 0.7, which the next line raises to 1.
    const float result = static_cast<float>(sum) / 100.0f * 10.0f;
    return result < 1.0f ? 1.0f : result;
}

namespace {
// Picks the current level, or the last one when there is no current level. Null comes back only
// for an empty table, and the callers then use a threshold of zero and a multiplier of 1.
const PrestigeDetails* LevelOrLast(const PrestigeData& p) {
    if (const PrestigeDetails* current = p.Current()) return current;
    return p.prestigeDetails.empty() ? nullptr : &p.prestigeDetails.back();
}
}  // namespace

IdleCurrency GameManager::GetPrestigeUpdateValue() const {
    const PrestigeDetails* level = LevelOrLast(Database().prestigeData);
    return level ? level->prestigeUpdateValue : IdleCurrency(0, 0);
}

int GameManager::GetPrestigeMultiplier() const {
    const PrestigeDetails* level = LevelOrLast(Database().prestigeData);
    return level ? level->incomeMultiplier : 1;
}

bool GameManager::CanPrestige() const {
    const PrestigeData& p = Database().prestigeData;
    // The size is cast to int to keep the comparison signed. With three levels, index 1 passes (2
    // < 3) and index 2, the last, does not.
    return p.index >= 0 && p.index + 1 < static_cast<int>(p.prestigeDetails.size());
}

int GameManager::GetTotalCottoncollecotr() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.totalCollector;
}
int GameManager::GetPurchaseCottonCollector() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.purchased;
}
int GameManager::CheckRemainingCollector() const {
    return GetTotalCottoncollecotr() - GetPurchaseCottonCollector();
}
IdleCurrency GameManager::GetCottonCollectorBasePrice() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.basePrice;
}
IdleCurrency GameManager::GetCollectotUpdatePrice() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.updateBasePrice;
}
IdleCurrency GameManager::GetCollectorIncome() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.cropWorkerIncome;
}
int GameManager::CollectorMaxLevel() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.maxLevel;
}
int GameManager::CollectorCurrentLevel() const {
    return Database().gameData.viruradOdiData.farmData.cottonCollector.currentLevel;
}
int GameManager::CollectorRemainingLevel() const { return CollectorMaxLevel() - CollectorCurrentLevel(); }

float GameManager::GetCollectorProductivity() const {
    const GameData& data = Database().gameData;
    const CottonCollector& c = data.viruradOdiData.farmData.cottonCollector;
    // Tested first, so the first-picking rate below cannot apply to a farm without collectors.
    if (c.purchased == 0) return 0.0f;
    // During the first picking on prestige index 0, while storage holds 2 or less, a fixed rate of
    // 2 replaces the stored productivity. As soon as one of the three conditions ends, the stored
    // value applies.
    if (Database().prestigeData.index == 0 && data.farmStorage <= 2 && c.isPluckingFirstTime) return 2.0f;
    return c.productivity;
}

int GameManager::GetTotalSeeder() const {
    return Database().gameData.viruradOdiData.farmData.seeder.totalSeeder;
}
int GameManager::GetPurchasedSeederCount() const {
    return Database().gameData.viruradOdiData.farmData.seeder.purchased;
}
IdleCurrency GameManager::GetSeederHireBasePrice() const {
    return Database().gameData.viruradOdiData.farmData.seeder.hirebasePrice;
}
IdleCurrency GameManager::GetSeederTrainBasePrice() const {
    return Database().gameData.viruradOdiData.farmData.seeder.trainBasePrice;
}
IdleCurrency GameManager::GetSeederIncome() const {
    return Database().gameData.viruradOdiData.farmData.seeder.seederIncome;
}
int GameManager::GetSeederUpgradeCount() const {
    return Database().gameData.viruradOdiData.farmData.seeder.upgradeCount;
}

Widget* GameManager::ShowParticle(ParticleTypes type, Widget* holder, Widget* destination,
                                  std::function<void(Text*)> onText) {
    if (!holder) {
        Log::Error(std::string("ShowParticle: no holder for ") + ParticleFactory::EffectName(type));
        return nullptr;
    }
    Widget* effect = particles_->Create(type, *holder);
    if (!effect) return nullptr;
    if (type == ParticleTypes::CashCollectEffect || type == ParticleTypes::DimondCollectEffect)
        CashParticleHandler::Start(*this, *effect, destination);
    if (type == ParticleTypes::WorkerRewardEffect && onText) {
        onText(effect->FindDescendantAs<Text>("Text"));
    }
    return effect;
}

std::string GameManager::TimeDisplayText(double seconds) {
    // Zero and negative durations become 0, and fractions are dropped: 59.9 shows as "59s".
    const long long total = seconds <= 0.0 ? 0 : static_cast<long long>(std::floor(seconds));
    const long long days = total / 86400;
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long secs = total % 60;
    // One form for every duration a player reads: its two largest units.
    char buffer[64];
    // The first non-zero unit from the top selects the form, and the smaller one is shown even
    // when it is zero. 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds and shows as "1d
    // 2h"; 3600 shows as "1h 0m".
    if (days > 0)
        std::snprintf(buffer, sizeof buffer, "%lldd %lldh", days, hours);
    else if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%lldh %lldm", hours, minutes);
    else if (minutes > 0)
        std::snprintf(buffer, sizeof buffer, "%lldm %llds", minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "%llds", secs);
    return buffer;
}

void GameManager::TimeDisplayData(double seconds, Text& text) { text.text = TimeDisplayText(seconds); }

Widget* GameManager::LoadResourcePrefab(const std::string& path, Widget* parent) {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        Log::Error("No object template at resource path \"" + path + "\"");
        return nullptr;
    }
    return it->second(parent);
}

void GameManager::RegisterResourcePrefab(const std::string& path, std::function<Widget*(Widget*)> make) {
    // Registering a path again replaces its earlier maker.
    prefabs_[path] = std::move(make);
}

void GameManager::QivoMatchCompleteParticles() {
    Log::Info("Inside Particles");
    if (windZoneRect) particles_->CreateBurst("winScreenParticles", *windZoneRect);
    hooks.Feedback().PlayParticleSound();
    if (!windZoneRect) return;
    // Remembered before the move on the next line, because ResetPos puts the widget back from this
    // value.
    defaultPos = windZoneRect->anchoredPosition;
    windZoneRect->anchoredPosition.x = -586.0f;
    runtime_.scheduler.After(this, 1.5f, [this] { ResetPos(); });
}

void GameManager::ResetPos() {
    if (windZoneRect) windZoneRect->anchoredPosition = defaultPos;
}

void GameManager::StartQivoMatch() { QivoMatchInstantiate(nullptr); }

void GameManager::QivoMatchInstantiate(Widget* /*source_screen*/) {
    if (qivoMatch_Integration) return;  // already open
    if (qivoMatchGameParent) qivoMatchGameParent->SetActive(true);
    ShowFactoryUI(false);
    Widget* copy = LoadResourcePrefab(kQivoMatchTemplate, qivoMatchGameParent);
    hooks.Feedback().StopBackgroundMusic();
    // The cast gives null both for a missing template and for an object of another type, so both
    // cases take the same way back: parent hidden, factory UI shown, music restarted.
    auto* root = dynamic_cast<IQivoMatchRoot*>(copy);
    if (!root) {
        Log::Error("The tile-match template makes no root object; the mini-game stays closed");
        if (copy) copy->Destroy();
        if (qivoMatchGameParent) qivoMatchGameParent->SetActive(false);
        ShowFactoryUI(true);
        hooks.Feedback().PlayBackgroundMusic();
        return;
    }
    // Set before StartGame, so code that runs during the start already sees the mini-game as open.
    qivoMatch_Integration = root;
    root->StartGame();
}

void GameManager::QivoMatchDestroy(Widget* go, bool isParticles) {
    if (qivoMatchGameParent) qivoMatchGameParent->SetActive(false);
    ShowFactoryUI(true);
    if (isParticles) QivoMatchCompleteParticles();
    // The factory's music comes back with the factory, however the mini-game was left.
    hooks.Feedback().PlayBackgroundMusic();
    // Cleared at once, not with the delayed destruction, so a new game can be opened during that
    // second.
    qivoMatch_Integration = nullptr;
    if (!go) return;
    // The widget may be destroyed by something else before the second is over; the life token lets
    // the callback notice that without touching the dead object.
    runtime_.scheduler.After(this, 1.0f, [go, life = go->LifeToken()] {
        if (!life.expired()) go->Destroy();
    });
}

void GameManager::ShowFactoryUI(bool shown) {
    if (mainUI) mainUI->SetActive(shown);
    if (!tutorialUI) return;
    if (!shown) {
        // Remembers whether the tutorial layer was active at the moment of hiding, so that a layer
        // which was already hidden stays hidden when the factory returns.
        tutorialUIWasShown_ = tutorialUI->IsActiveSelf();
        tutorialUI->SetActive(false);
    } else if (tutorialUIWasShown_) {
        tutorialUI->SetActive(true);
    }
}

void GameManager::HideQivoMatch() {
    // Only asks the root object to exit; the pointer is cleared in QivoMatchDestroy, not here.
    if (qivoMatch_Integration) qivoMatch_Integration->ExitQivoMatch();
}

}  // namespace lw
