#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IQivoMatchRoot.h"
#include "platform/base/Event.h"
#include "platform/ui/BaseScreen.h"
#include "tilematch/IRewardVideoOffer.h"
#include "tilematch/LevelData.h"
#include "tilematch/QivoGameConfig.h"

namespace lw {

class AdsManager;
class BoardTapArea;
class DataManager;
class GameManager;
class IAudioService;
class IQivoPopupPresenter;
class InputRouter;
class LevelsScriptableWrapper;
class QivoGameController;
class QivoGamePlayUI;
class QivoGameTutorial;
class QivoRewardBank;
class QivoRewardTable;
class SpriteScriptableWrapper;
class UIRoot;
struct GameData;
struct LevelRCWrapper;
struct Runtime;

// What the mini-game's root object is given by the scene: the factory's runtime, store, saved
// record, sounds, pop-up, ads and input, the shared level and face catalogues, the banner's strip
// and the level table's reader (read anew at every opening, so a changed row takes effect at the next one).
struct QivoMatchContext {
    Runtime* runtime = nullptr;
    GameManager* gameManager = nullptr;
    DataManager* data = nullptr;
    GameData* gameData = nullptr;
    IAudioService* audio = nullptr;
    IQivoPopupPresenter* popup = nullptr;
    AdsManager* ads = nullptr;
    UIRoot* uiRoot = nullptr;
    InputRouter* input = nullptr;
    LevelsScriptableWrapper* levels = nullptr;
    SpriteScriptableWrapper* faces = nullptr;
    std::function<LevelRCWrapper()> readLevelTable;
    // What won levels pay, and where a reward waits until the mini-game closes (either may be null).
    const QivoRewardTable* rewardTable = nullptr;
    QivoRewardBank* rewards = nullptr;
    // Canvas units at the bottom of the screen kept for the ad banner (the HUD layout's strip).
    float bannerStrip = 0.0f;
};

// The root object of the tile-match mini-game, made from its template under the game manager's
// qivoMatchGameParent each time the mini-game opens and destroyed 1 s after it closes. It owns one
// world copy (a full-screen widget with the board's tap area, over which the board is drawn), the
// controller with the board's scene and camera, the HUD copy and the first level's tutorial; it
// puts the configuration in force, rebuilds the playable list from the level table, starts the
// current level and closes through the game manager, paying a won level's reward as the factory
// comes back (the win screen's HOME). While it is open the factory's world input is off. Rewarded videos
// reach it through the ads wrapper; a reward is paid only while it is open. It is a screen of the UI, so the
// back key reaches the controller (OnBack) while it is open.
class QivoMatch_Integration : public BaseScreen, public IQivoMatchRoot {
public:
    QivoMatch_Integration(std::string widgetName, QivoMatchContext context);
    ~QivoMatch_Integration() override;

    // --- fields ---
    LevelData* testLevel = nullptr;
    // The templates of the world and of the HUD, as factories: each makes a copy under `parent`.
    std::function<Widget*(QivoMatch_Integration& root, Widget* under)> gamePrefab;
    std::function<QivoGamePlayUI*(Widget* under)> gameUIPrefab;
    QivoGameConfig qivoGameConfig = QivoGameConfig::Default();
    Widget* gameObjInstance = nullptr;
    QivoGameController* qivoGameController = nullptr;
    int levelIndex = 1;
    bool testLevelBasedOnIndex = false;
    LevelsScriptableWrapper* levelsScriptableWrapper = nullptr;
    std::function<void()> onQivoGameRewrd;

    // IQivoMatchRoot
    void StartGame() override;
    void ExitQivoMatch() override;
    void MyUpdate() override;
    Widget* RootWidget() override { return this; }

    // BaseScreen: the back key goes to the controller (leave question, home, give-up options).
    bool OnBack() override;

    void SetDefault();
    void Init();
    void OnGameDataInitialize();
    void Win_ExitQivoMatch();
    // Runs the pending reward action once, then clears it.
    void Reward();
    void BackToHomeGame();

    // --- for the app and for tests ---
    BoardTapArea* TapArea() const { return tapArea_; }
    QivoGamePlayUI* Hud() const { return hud_; }
    QivoGameTutorial* Tutorial() const { return tutorial_.get(); }
    // True from StartGame until the mini-game closes.
    bool IsOpen() const { return open_; }

private:
    // The store's rewarded video, as the controller asks for it.
    class VideoOffer : public IRewardVideoOffer {
    public:
        explicit VideoOffer(QivoMatch_Integration& root) : root_(root) {}
        bool HasRewardVideo() const override;
        void ShowRewardVideo(std::function<void()> onRewarded) override;

    private:
        QivoMatch_Integration& root_;
    };

    void Close(bool withCelebration);
    void DestroyWorld();

    QivoMatchContext context_;
    VideoOffer offer_{*this};
    std::unique_ptr<QivoGameController> controller_;
    std::unique_ptr<QivoGameTutorial> tutorial_;
    QivoGamePlayUI* hud_ = nullptr;
    BoardTapArea* tapArea_ = nullptr;
    std::vector<Subscription> subscriptions_;
    bool open_ = false;
    bool worldInputWasOn_ = true;
};

}  // namespace lw
