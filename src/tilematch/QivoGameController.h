#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Routine.h"
#include "platform/base/Types.h"
#include "tilematch/BoardCamera.h"
#include "tilematch/GameCompleteData.h"
#include "tilematch/IQivoPopupPresenter.h"
#include "tilematch/IRewardVideoOffer.h"
#include "tilematch/QivoGameLogic.h"
#include "tilematch/QivoGamePlayWorld.h"
#include "tilematch/QivoLevelReward.h"
#include "tilematch/SlotMachineEffect.h"

namespace lw {

class DataManager;
class IAudioService;
class LeaveConfirmPopup;
class LevelsScriptableWrapper;
class OutOfSpaceController;
class QivoRewardBank;
class QivoRewardTable;
class QivoGamePlayUI;
class SpriteScriptableWrapper;
class UIRoot;
class Widget;
class WinGameController;
struct GameData;
struct Runtime;

// What the controller is given by the root object that embeds the mini-game. `runtime`, `data`,
// `levels` and `faces` are required; the rest may stay null (no sound, no pop-up, no video).
struct QivoGameServices {
    Runtime* runtime = nullptr;
    // The factory's preference store: the mini-game's own keys and the factory's "Sound" setting.
    DataManager* data = nullptr;
    // The saved game record; the win writes the new level number into qivoMatchLevelNumber.
    GameData* gameData = nullptr;
    IAudioService* audio = nullptr;
    // The store's rewarded-video entry point; null: no video is ever ready.
    IRewardVideoOffer* rewardOffer = nullptr;
    IQivoPopupPresenter* popup = nullptr;
    LevelsScriptableWrapper* levels = nullptr;
    SpriteScriptableWrapper* faces = nullptr;
    // The HUD canvas; EnableInput switches its widget input too.
    UIRoot* uiRoot = nullptr;
    // What a won level pays (the table) and where it waits until HOME (the bank); either may be
    // null: a win then pays nothing.
    const QivoRewardTable* rewardTable = nullptr;
    QivoRewardBank* rewards = nullptr;
    // Closing reaches the factory here: true after the win screen (with the reward burst),
    // false after giving up, a close control or content that cannot be played.
    std::function<void(bool withCelebration)> exitToFactory;
};

// The single scene controller of the tile-match mini-game: starts a level with the falling-cards
// animation, slides in the next sub-level, shows the win and out-of-space screens, restarts a
// level, plays the sounds, keeps the booster counts and publishes the mini-game's events. Owns
// the world objects, the current board and the end screens' models; the HUD (qivoGamePlayUI) is a
// widget tree owned by the UI, set by the root object. One per opening of the mini-game; the
// first one made is `instance`.
class QivoGameController {
public:
    static constexpr std::string_view SHUFFLE = "SHUFFLE";
    static constexpr std::string_view UNDO = "UNDO";
    static constexpr std::string_view REMOVE_CARD = "REMOVE_CARD";
    static constexpr float kHudSlideSeconds = 0.4f;
    static constexpr float kCardFallSeconds = 0.5f;
    static constexpr float kRowStepSeconds = 0.05f;
    static constexpr float kEffectLifetime = 3.0f;
    static constexpr int QIVOMATCH_QIVO_REWARD_MULTIPLIER_RV = 5;
    inline static const char* const kNoVideoMessage =
        "Ad is not available right now.\n\nPlease try again later";

    static QivoGameController* instance;

    explicit QivoGameController(QivoGameServices services);
    ~QivoGameController();
    QivoGameController(const QivoGameController&) = delete;
    QivoGameController& operator=(const QivoGameController&) = delete;

    // --- fields ------------------------------------------------------------------------------------
    QivoGamePlayWorld gameplayWorld;
    Node* tileParentForAnimation = gameplayWorld.tileParentForAnimation;
    QivoGamePlayUI* qivoGamePlayUI = nullptr;
    UIRoot* uiCanvas = nullptr;
    BoardCamera gameplayCamera;
    // The normal face list: one record per image of the face catalogue, id = index.
    std::vector<SpriteWithId> spriteWithId;
    LevelData* currentLevelData = nullptr;
    GameCompleteData gameCompleteData;
    std::unique_ptr<QivoGameLogic> gameLogic;
    // The motion curve of flying cards: an ease-out over 0..1.
    std::function<float(float)> movementCurve;
    std::function<void()> onRewardReceived;
    LevelsScriptableWrapper* levelDatas = nullptr;
    SpriteScriptableWrapper* gameSpritesData = nullptr;
    // The reel template: a strip of five images.
    SlotMachineEffect::Reel slotMachineEffectPrefab;

    // The mini-game's events. Start() subscribes the controller's own handlers to eight of them;
    // the root object that embeds the mini-game subscribes to the start and the three ways out.
    Event<> onGameInitialize;
    Event<GameCompleteData&> onGameCompleted;
    Event<GameCompleteData&> onGameFailed;
    Event<LevelData*, int> onAllCardFinished;
    Event<> onHomeBtnClickedFromGameCompleted;
    Event<> onCloseGame;
    Event<int> onLevelLoaded;
    Event<const std::vector<CardView*>&> onRewardSpecialCardMatched;
    Event<const std::vector<CardView*>&> on3CardMatched;
    Event<CardView*> onCardClicked;
    Event<int> onLevelGiveUp;
    Event<int> onLevelRestart;
    Event<> onPowerUsed;

    std::string cardCollectFxPrefab = "CardCollectFx";
    std::string cardClickFxPrefab = "CardClickFx";
    // Sound sources by name (IAudioService).
    std::string cardCollectSound = "QivoGame/CardCollect";
    std::string winSound = "QivoGame/Win";
    std::string powerUsedSound = "QivoGame/PowerUsed";
    std::string failSound = "QivoGame/Fail";
    std::string btnClickSound = "QivoGame/BtnClick";
    std::string cardClickAudio = "QivoGame/CardClick";
    std::string specialCardMovedSound = "QivoGame/SpecialCardMoved";
    std::string bgSound = "QivoGame/BG";
    // The HUD root's rectangle; screens are made under it.
    Widget* uiParent = nullptr;

    // A one-shot effect in the world (a copy of a particle template), removed after its lifetime:
    // a node with a burst of sparks.
    struct Effect {
        std::string templateName;
        Node* object = nullptr;
    };
    const std::vector<std::unique_ptr<Effect>>& ActiveEffects() const { return effects_; }

    // --- start and frame ---------------------------------------------------------------------------
    // Waits two frames, subscribes the controller's own handlers and raises onGameInitialize.
    void Start();
    // Once per frame after all other per-frame work: the board's holder motion, the screens.
    void MyUpdate();

    // --- level flow ----------------------------------------------------------------------------------
    void StartGameWithAnimation(int level);
    void StartGameWithAnimation(int level, LevelMode levelMode);
    void LoadGameInternal(LevelMode levelMode);
    void DisposeLevel(std::unique_ptr<QivoGameLogic>& board);
    void InitializeCards();
    void PrepareForSlotMachineEffect();
    void DisplaySlotMachineEffect();

    // --- input -----------------------------------------------------------------------------------------
    void EnableInput(bool on);
    bool IsInputEnabled() const { return inputEnabled_; }
    // A handler that runs only while input is on (for the HUD's and screens' buttons).
    std::function<void()> Gated(std::function<void()> handler);

    // --- events ----------------------------------------------------------------------------------------
    void TriggerGameCompleted(GameCompleteData& data) { onGameCompleted.Invoke(data); }
    void TriggerGameFailed(GameCompleteData& data) { onGameFailed.Invoke(data); }
    void TriggerAllCardFinished(LevelData* level, int subLevelIndex) {
        onAllCardFinished.Invoke(level, subLevelIndex);
    }
    void TriggerHomeBtnClickedFromGameCompleted() { onHomeBtnClickedFromGameCompleted.Invoke(); }
    void TriggerCloseBtnClickedFromGameCompleted() { onCloseGame.Invoke(); }
    void TriggerLevelLoaded() { onLevelLoaded.Invoke(currentLevelIndexInSequence()); }
    void TriggerRewardSpecialCardMatched(const std::vector<CardView*>& cards) {
        onRewardSpecialCardMatched.Invoke(cards);
    }
    void Trigger3CardMatched(const std::vector<CardView*>& cards) { on3CardMatched.Invoke(cards); }
    void TriggerCardClicked(CardView* card) { onCardClicked.Invoke(card); }
    void TriggerLevelGiveUpEvent() { onLevelGiveUp.Invoke(currentLevelIndexInSequence()); }
    void TriggerLevelRestartEvent() { onLevelRestart.Invoke(currentLevelIndexInSequence()); }
    void TriggerPowerUsed() { onPowerUsed.Invoke(); }

    // --- sounds (each only while the factory's "Sound" setting is 0) -------------------------------------
    bool isSoundOn() const;
    void PlayBGSound() { Play(bgSound); }
    void PlayCardClickSound() { Play(cardClickAudio); }
    void PlayCardCollectSound() { Play(cardCollectSound); }
    void PlaySpecialCardCollectSound() { Play(specialCardMovedSound); }
    void PlayWinSound() { Play(winSound); }
    void PlayFailSound() { Play(failSound); }
    void PlayPowerUsedSound() { Play(powerUsedSound); }
    void PlayBtnClickedSound() { Play(btnClickSound); }

    // --- levels and progress -----------------------------------------------------------------------------
    int currentLevelIndexInSequence() const;
    void setCurrentLevelIndexInSequence(int level);
    int levelNumberSequence() const { return currentLevelIndexInSequence(); }
    LevelData& GetLevelDataRepeatBasedOnNumber(int levelNum) const;
    static int IndexRepeat(int val, int min, int max);
    int GetNumberOfTimeUserFailedOnLevel(int levelIndex) const;
    void SetNumberOfTimeUserFailedOnLevel(int levelIndex, int value);
    LevelMode GetLevelModeBasedOnData(int levelIndex) const;

    // --- boosters -----------------------------------------------------------------------------------------
    // Each count is read within 0..SavedGameLimits::kMaxLevel (a stored one outside is logged and
    // stored back in range) and added to within that range, so no count steps past int.
    int GetRemoveCardBoost() const;
    int GetShuffle() const;
    int GetUndo() const;
    void AddRemoveCardBoost(int times);
    void AddShuffle(int times);
    void AddUndo(int times);

    // --- rewarded videos -----------------------------------------------------------------------------------
    void DisplayAdWithSuccessCallback(std::function<void()> action);
    bool HasRewardAd() const;
    void DisplayRewardAd();
    void DoOnNoAds();

    // --- leaving ---------------------------------------------------------------------------------------
    // The close control (QivoCloseButton) while a level is played: once a card has been picked in
    // this play the leave question is shown (a second request while it is up changes nothing);
    // before that nothing is at stake and the mini-game closes at once. Ignored while input is off.
    void OnCloseButtonClicked();
    // The back key: while the question is up it closes the question; on the win screen it goes
    // home; on the out-of-space screen it opens the give-up options, or closes them when open;
    // while a level is played it is the close control. False while input is off (nothing done).
    bool OnBackKey();
    // LEAVE: the level is given up (its failure count grows by one, the level number stays) and
    // the mini-game closes through onCloseGame.
    void ConfirmLeave();
    // STAY: the question is removed and play goes on.
    void CancelLeave();
    LeaveConfirmPopup* LeaveConfirm() const { return leaveConfirm_; }
    // True once a card has been picked in the current play (any sub-level).
    bool IsPlayStarted() const;

    // --- effects and screens
    // ---------------------------------------------------------------------------------
    void SpawnCollectEffect(Vec3 worldPosition) { SpawnEffect(cardCollectFxPrefab, worldPosition); }
    void SpawnEffect(const std::string& templateName, Vec3 worldPosition);
    WinGameController* WinScreen() const { return winScreen_; }
    OutOfSpaceController* OutOfSpaceScreen() const { return outOfSpaceScreen_; }
    // Removes an end screen from the HUD (its home, restart and continue paths).
    void RemoveScreen(Widget* screen);

    BoardEnvironment MakeBoardEnvironment();
    const QivoGameServices& Services() const { return services_; }
    // What the last won level of this opening pays (shown on the win screen).
    const QivoLevelReward& LastReward() const { return lastReward_; }
    // True while the falling-cards or sub-level animation runs.
    bool IsLoading() const { return loading_; }
    // Set when content could not be played and the mini-game was closed.
    const std::string& LastError() const { return lastError_; }

private:
    int BoosterCount(std::string_view key, int firstCount) const;
    // Stores count + times within 0..SavedGameLimits::kMaxLevel.
    void StoreBoosterCount(std::string_view key, int count, int times);
    void Play(const std::string& source);
    void MakeSparks(Node* effect, bool collect);
    Routine StartRoutine();
    Routine FallingCards();
    void MakeBoard(int subLevelIndex);
    // Content that cannot be played: error pop-up, then the mini-game closes.
    void CloseWithError(const std::string& message);
    void SubscribeOwnHandlers();
    void OnGameFailed(GameCompleteData& data);
    void OnGameCompleted(GameCompleteData& data);
    void OnLevelRestart(int level);
    void OnRewardSpecialCardMatched(const std::vector<CardView*>& cards);
    void On3CardMatched(const std::vector<CardView*>& cards);
    void OnAllCardFinished(LevelData* level, int index);
    void OnCardClicked(CardView* card);
    void OnPowerUsed();
    void UpdateHud();
    void UpdateBoosters();
    float Now() const;
    void SlideInNextSubLevel();

    QivoGameServices services_;
    NoRewardVideoOffer noVideo_;
    bool inputEnabled_ = true;
    bool loading_ = false;
    RoutineHandle fallingRoutine_ = 0;
    std::string lastError_;
    std::vector<std::unique_ptr<Effect>> effects_;
    std::vector<Subscription> ownSubscriptions_;
    std::vector<Subscription> exitSubscriptions_;
    WinGameController* winScreen_ = nullptr;
    OutOfSpaceController* outOfSpaceScreen_ = nullptr;
    LeaveConfirmPopup* leaveConfirm_ = nullptr;
    QivoLevelReward lastReward_;
    std::vector<std::unique_ptr<QivoGameLogic>> disposedBoards_;
    Subscription worldTweenGuard_;
};

}  // namespace lw
