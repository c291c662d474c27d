#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Behaviour.h"
#include "core/Hooks.h"
#include "core/Types.h"
#include "core/Wallet.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Math.h"

namespace lw {

struct Runtime;
class DataManager;
class GameDatabase;
class GameplayView;
class UIManager;
class Widget;
class Text;
class ParticleFactory;
class ISceneLoader;
class SaveScheduler;
class IQivoMatchRoot;
class TutorialGuides;

// The hub of the game scene. It registers itself as the single instance, loads the saved state on
// its first frame, holds a reference to every subsystem object so that any part can reach any
// other, saves the game when the app goes to the background or quits, and offers a few shared
// services (duration text, particle effects, farm-worker queries, the machine-level multiplier).
// Owned by the scene; the references are set by the scene builder and are not owned.
class GameManager : public Behaviour {
public:
    GameManager(Runtime& runtime, DataManager& data);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The single instance of the running game scene (null when none).
    static GameManager* Instance;

    // --- references set by the scene ---
    GameDatabase* gameDatabase = nullptr;
    GameplayView* gameplayView = nullptr;
    UIManager* uiManager = nullptr;
    Widget* windZoneRect = nullptr;            // where reward particles burst
    ISceneLoader* sceneLoader = nullptr;       // loads the game scene again after a prestige
    SaveScheduler* saves = nullptr;            // the periodic and coalesced saves (none in bare tests)
    TutorialGuides* tutorialGuides = nullptr;  // where the tutorials' hands and dialogs are found
    SceneHooks hooks;
    // The player's money and business coins (the gameplay screen's setters change them).
    Wallet wallet;
    // Saving on pause and on quit happens only while this is set.
    bool isGameInitialized = true;

    // Bookkeeping of the advertising service.
    float lastInterstitialAdShownTime = 0.0f;
    float lastRewardVideoAdShownTime = 0.0f;
    bool RVShown = false;
    bool InterstitialShown = false;

    // The resting position of windZoneRect while the tile-match reward burst has moved it.
    Vec2 defaultPos{0.0f, 0.0f};
    // The layout of windZoneRect remembered after the first load.
    Vec2 defaultRectPosition{0.0f, 0.0f};
    Vec2 defaultRectSize{0.0f, 0.0f};

    Runtime& GetRuntime() { return runtime_; }
    DataManager& Data() { return data_; }
    // These throw std::logic_error naming the missing reference when the scene lacks it.
    GameDatabase& Database() const;
    GameplayView& Gameplay() const;

    // First frame: loads the saved state, then remembers windZoneRect's layout.
    void Start() override;
    // Going to the background saves (when initialised), then schedules or cancels reminders.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    GameData& defaultGameData() const;
    // Full save: save the records, store "offline_game_time", save the upgrade records, and flush
    // once, so that every write since the last save lands in the one commit with the game record
    // and a kill right after the save loses nothing. A store that cannot save
    // does not stop the game: the outcome goes to `saves`, which tries again later. Does nothing
    // before the saved state is loaded (it would overwrite it with a blank game) or once saving is
    // suspended.
    void SaveData();
    // A spending or a claim happened: a coalesced full save soon (through `saves`; at once
    // without it).
    void RequestSave();
    // True once the first frame has loaded the saved state.
    bool HasLoaded() const { return loaded_; }
    // No save from now on, for the rest of this scene: a prestige has deleted the game record and
    // the next scene builds the new game from its absence.
    void SuspendSaving() { savingSuspended_ = true; }
    bool SavingSuspended() const { return savingSuspended_; }
    // Full reset: deletes every key and marks "DeleteAll"; the running game is left as it is.
    void DeleteAllData();
    void CalCulateCellGenerationPerSecond();
    // Σ over all machines of (incomeCurrentlevel + levelNumberOptimize) / 100 × 10, at least 1.
    float GetAllMachineMultiplier() const;
    // The current prestige level's threshold and income multiplier. Past the end of the table the
    // last level's values apply.
    IdleCurrency GetPrestigeUpdateValue() const;
    int GetPrestigeMultiplier() const;
    // True while a next mill exists to move on to.
    bool CanPrestige() const;

    int GetTotalCottoncollecotr() const;
    int GetPurchaseCottonCollector() const;
    int CheckRemainingCollector() const;
    IdleCurrency GetCottonCollectorBasePrice() const;
    IdleCurrency GetCollectotUpdatePrice() const;
    IdleCurrency GetCollectorIncome() const;
    int CollectorMaxLevel() const;
    int CollectorCurrentLevel() const;
    int CollectorRemainingLevel() const;
    float GetCollectorProductivity() const;
    int GetTotalSeeder() const;
    int GetPurchasedSeederCount() const;
    IdleCurrency GetSeederHireBasePrice() const;
    IdleCurrency GetSeederTrainBasePrice() const;
    IdleCurrency GetSeederIncome() const;
    int GetSeederUpgradeCount() const;

    // Creates the effect of `type` under `holder`; the coin and gem kinds then fly to
    // `destination`; the worker-reward kind hands its text to `onText`. Returns the effect widget.
    Widget* ShowParticle(ParticleTypes type, Widget* holder, Widget* destination,
                         std::function<void(Text*)> onText = {});
    // A duration in the one form every screen uses: "1d 2h", "1h 30m", "5m 30s" or "45s".
    static std::string TimeDisplayText(double seconds);
    static void TimeDisplayData(double seconds, Text& text);
    // An object template registered under a resource path; null with an error line when none is.
    Widget* LoadResourcePrefab(const std::string& path, Widget* parent);
    void RegisterResourcePrefab(const std::string& path, std::function<Widget*(Widget* parent)> make);
    // The tile-match reward burst and its reset 1.5 s later.
    void QivoMatchCompleteParticles();
    void ResetPos();

    // --- the tile-match mini-game, opened over the factory ---
    static constexpr const char* kQivoMatchTemplate = "QivoMatch_Game/QivoMatch_Integration";
    // Where the mini-game lives (shown only while it is open), the factory HUD (hidden meanwhile)
    // and the live root object (null while closed).
    Widget* qivoMatchGameParent = nullptr;
    Widget* mainUI = nullptr;
    // The factory tutorial's hands and dialogs: hidden with the HUD, shown again if they were.
    Widget* tutorialUI = nullptr;
    IQivoMatchRoot* qivoMatch_Integration = nullptr;
    void StartQivoMatch();
    // Shows the parent, hides the HUD, makes the root object from its template under the parent,
    // stops the factory music and starts the root object. The argument is not used.
    void QivoMatchInstantiate(Widget* source_screen = nullptr);
    // Hides the parent and shows the HUD; with `isParticles` (after a win) plays the reward burst;
    // starts the factory music again after every close; forgets the root object and destroys `go`
    // 1 s later.
    void QivoMatchDestroy(Widget* go, bool isParticles);
    // Closes a live mini-game without celebration.
    void HideQivoMatch();

    ParticleFactory& Particles() { return *particles_; }

private:
    Runtime& runtime_;
    DataManager& data_;
    std::unique_ptr<ParticleFactory> particles_;
    std::map<std::string, std::function<Widget*(Widget*)>> prefabs_;
    // The factory's HUD and tutorial layer, hidden while the mini-game is open.
    void ShowFactoryUI(bool shown);

    bool loaded_ = false;
    bool savingSuspended_ = false;
    bool tutorialUIWasShown_ = false;
};

}  // namespace lw
