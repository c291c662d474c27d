/*
 * Ties the mini-game together: it owns the world, the current board, the screens and the effects,
 * and links them to saved progress, sound and rewarded videos. Start waits two frames, subscribes
 * the controller to its own events and announces initialization; from then on MyUpdate drives each
 * frame in a fixed order. One flag, inputEnabled_, decides whether buttons, the close control and
 * the back key act. Progress and booster counts are read from the store on each call, so no copy
 * here can go stale. Timers, routines and tweens are registered under the controller, which lets
 * the destructor stop them before it frees what they use.
 */
#include "tilematch/QivoGameController.h"

#include <algorithm>
#include <cmath>
#include "core/GameData.h"
#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"

#include "platform/base/Ease.h"
#include "platform/base/Runtime.h"
#include "platform/scene/NodeTweens.h"
#include "platform/services/IAudioService.h"
#include "platform/store/DataManager.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "tilematch/LeaveConfirmPopup.h"
#include "tilematch/LevelProgress.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/OutOfSpaceController.h"
#include "tilematch/QivoGameConfigManager.h"
#include "tilematch/QivoGamePlayUI.h"
#include "tilematch/SpriteScriptableWrapper.h"
#include "tilematch/WinGameController.h"

namespace lw {

QivoGameController* QivoGameController::instance = nullptr;

QivoGameController::QivoGameController(QivoGameServices services) : services_(std::move(services)) {
    // The first controller becomes the shared instance. A second one logs the error but is still
    // set up in full, and leaves the pointer alone.
    if (!instance) {
        instance = this;
    } else {
        Log::Error("Duplicate instace of the Qivo game");
    }
    levelDatas = services_.levels;
    gameSpritesData = services_.faces;
    uiCanvas = services_.uiRoot;
    if (uiCanvas) gameplayCamera.Fit(*uiCanvas);
    if (gameSpritesData) spriteWithId = gameSpritesData->MakeNormalFaces();
    // Quadratic ease-out: a flying card starts fast and slows on arrival. Halfway through the
    // time, 1 - 0.5 * 0.5 = 0.75 of the way is done. The clamp keeps progress beyond 0..1 from
    // overshooting.
    movementCurve = [](float t) {
        const float c = Clamp01(t);
        return 1.0f - (1.0f - c) * (1.0f - c);
    };
    slotMachineEffectPrefab.strip.assign(5, nullptr);
    // Ties tweens to the scene's nodes, so destroying a node also ends the tweens that move it.
    worldTweenGuard_ = KillTweensOnDestroy(*gameplayWorld.scene, services_.runtime->tweens);
    if (services_.exitToFactory) {
        // The handlers hold their own copy of the exit function. Its argument is true only when
        // the player goes home from a completed game. These subscriptions are kept apart from
        // ownSubscriptions_, so SubscribeOwnHandlers does not drop them when it clears its list.
        auto exit = services_.exitToFactory;
        exitSubscriptions_.push_back(onHomeBtnClickedFromGameCompleted.Subscribe([exit] { exit(true); }));
        exitSubscriptions_.push_back(onLevelGiveUp.Subscribe([exit](int) { exit(false); }));
        exitSubscriptions_.push_back(onCloseGame.Subscribe([exit] { exit(false); }));
    }
}

QivoGameController::~QivoGameController() {
    if (Runtime* rt = services_.runtime) {
        // Stopped first, because the pending calls and routines hold this pointer and would
        // otherwise reach a destroyed controller.
        rt->scheduler.CancelOwner(this);
        rt->routines.StopOwner(this);
        rt->tweens.Kill(this);
    }
    // Boards go while the world and the face table they point into still exist.
    gameLogic.reset();
    disposedBoards_.clear();
    for (const auto& effect : effects_) gameplayWorld.scene->Destroy(effect->object);
    effects_.clear();
    // Deletes what the boards and effects left, killing their nodes' tweens on the way.
    gameplayWorld.scene->EndFrame();
    // A duplicate controller must not clear the pointer of the one that registered.
    if (instance == this) instance = nullptr;
}

// Gathers what a board needs from the controller. The world and the face table are passed as
// addresses of members here, so a board must not outlive the controller.
BoardEnvironment QivoGameController::MakeBoardEnvironment() {
    BoardEnvironment env;
    env.runtime = services_.runtime;
    env.world = &gameplayWorld;
    env.animationParent = tileParentForAnimation;
    env.faces = gameSpritesData;
    env.normalFaces = &spriteWithId;
    env.movementCurve = movementCurve;
    return env;
}

// ---- start and frame --------------------------------------------------------------------------------

Routine QivoGameController::StartRoutine() {
    // Listeners that subscribe to onGameInitialize during these two frames still hear it. The
    // controller's own handlers are added before the event fires, so anything raised during
    // initialization reaches them.
    co_await NextFrame{};
    co_await NextFrame{};
    SubscribeOwnHandlers();
    onGameInitialize.Invoke();
}

// Registered under this controller, so StopOwner in the destructor ends the routine even if it is
// still waiting.
void QivoGameController::Start() { services_.runtime->routines.Start(this, StartRoutine()); }

void QivoGameController::SubscribeOwnHandlers() {
    // Without the clear, a second call would make each handler run twice per event.
    ownSubscriptions_.clear();  // an earlier subscription of the same handler is removed first
    ownSubscriptions_.push_back(onGameFailed.Subscribe([this](GameCompleteData& d) { OnGameFailed(d); }));
    ownSubscriptions_.push_back(
        onGameCompleted.Subscribe([this](GameCompleteData& d) { OnGameCompleted(d); }));
    ownSubscriptions_.push_back(onLevelRestart.Subscribe([this](int level) { OnLevelRestart(level); }));
    ownSubscriptions_.push_back(onRewardSpecialCardMatched.Subscribe(
        [this](const std::vector<CardView*>& cards) { OnRewardSpecialCardMatched(cards); }));
    ownSubscriptions_.push_back(
        on3CardMatched.Subscribe([this](const std::vector<CardView*>& cards) { On3CardMatched(cards); }));
    ownSubscriptions_.push_back(onAllCardFinished.Subscribe(
        [this](LevelData* level, int index) { OnAllCardFinished(level, index); }));
    ownSubscriptions_.push_back(onCardClicked.Subscribe([this](CardView* card) { OnCardClicked(card); }));
    ownSubscriptions_.push_back(onPowerUsed.Subscribe([this] { OnPowerUsed(); }));
}

// The order matters: the board moves its cards first, then card nodes are synced to the new
// positions, and only then does the scene end its frame.
void QivoGameController::MyUpdate() {
    if (gameLogic) gameLogic->MyUpdate();
    if (outOfSpaceScreen_) outOfSpaceScreen_->MyUpdate(services_.runtime->clock.DeltaTime());
    // Freed after the board's update has returned, so a board put here during that call is not
    // deleted while its own code is running.
    disposedBoards_.clear();
    if (services_.uiRoot) gameplayCamera.Fit(*services_.uiRoot);
    // Tested again because the calls above may have changed the board; only the current one is
    // synced.
    if (gameLogic) {
        for (CardView* card : gameLogic->allCards) card->SyncNodes();
    }
    gameplayWorld.scene->EndFrame();
    // Clears out widgets that were destroyed during the frame, such as a screen closed through
    // RemoveScreen.
    if (uiParent) uiParent->FlushDestroyed();
}

// ---- input ----------------------------------------------------------------------------------------------

void QivoGameController::EnableInput(bool on) {
    // The flag stops gated handlers, the close control and the back key; the UI root and the close
    // button are told as well, so what the player sees agrees with it.
    inputEnabled_ = on;
    if (services_.uiRoot) services_.uiRoot->SetInputEnabled(on);
    if (qivoGamePlayUI) qivoGamePlayUI->qivoGamePlay->SetCloseEnabled(on);
}

std::function<void()> QivoGameController::Gated(std::function<void()> handler) {
    // The flag is read when the click comes, not when the handler is wrapped, so one subscription
    // follows later changes of EnableInput. An empty handler gives a function that does nothing.
    return [this, handler = std::move(handler)] {
        if (inputEnabled_ && handler) handler();
    };
}

// ---- leaving ---------------------------------------------------------------------------------------------

bool QivoGameController::IsPlayStarted() const {
    // Reaching a second sub-level (index 1) counts as play even if its board is untouched. On the
    // first, one clicked, matched or held card is enough, and with no board the answer is false.
    if (gameCompleteData.currentActiveSubLevelIndex > 0) return true;
    return gameLogic && (!gameLogic->cardClickedOrder.empty() || !gameLogic->completedCards.empty() ||
                         !gameLogic->mergeholderList.empty());
}

void QivoGameController::OnCloseButtonClicked() {
    // Ignored while another screen is up, so a second tap cannot put a new question over the first
    // and lose the pointer to it.
    if (!inputEnabled_ || winScreen_ || outOfSpaceScreen_ || leaveConfirm_) return;
    PlayBtnClickedSound();
    // A level that has not been touched closes at once and adds no failure.
    if (!IsPlayStarted()) {
        TriggerCloseBtnClickedFromGameCompleted();
        return;
    }
    // With no parent to hold the question, leaving is taken as confirmed, so the failure is still
    // counted.
    if (!uiParent) {
        ConfirmLeave();
        return;
    }
    leaveConfirm_ = uiParent->AddChild<LeaveConfirmPopup>("QivoLeaveConfirm", *this);
}

// Returns whether the key was used: false only while input is off. The leave question is tested
// first, so back answers it with STAY. On the out-of-space screen back toggles the give-up
// options, and with no screen open it acts as the close control.
bool QivoGameController::OnBackKey() {
    if (!inputEnabled_) return false;
    if (leaveConfirm_) {
        CancelLeave();
    } else if (winScreen_) {
        winScreen_->OnHomeButtonClicked();
    } else if (outOfSpaceScreen_) {
        if (outOfSpaceScreen_->giveupOptionPopup->IsActiveSelf())
            outOfSpaceScreen_->OnGiveUpCloseClicked();
        else
            outOfSpaceScreen_->OnGiveUpClicked();
    } else {
        OnCloseButtonClicked();
    }
    return true;
}

void QivoGameController::ConfirmLeave() {
    PlayBtnClickedSound();
    RemoveScreen(leaveConfirm_);
    // The failure is stored before the close event, whose listeners may leave the mini-game. With
    // the default settings, leaving a level that had 5 failures stores 6, which is above the
    // Medium limit of 5, so its next mode is Medium.
    const int level = currentLevelIndexInSequence();
    SetNumberOfTimeUserFailedOnLevel(level, GetNumberOfTimeUserFailedOnLevel(level) + 1);
    Log::Info("Level " + std::to_string(level) + " given up by leaving");
    TriggerCloseBtnClickedFromGameCompleted();
}

void QivoGameController::CancelLeave() {
    PlayBtnClickedSound();
    RemoveScreen(leaveConfirm_);
}

// ---- sounds ----------------------------------------------------------------------------------------------

bool QivoGameController::isSoundOn() const {
    // The stored value is inverted: 0 means sound on. A missing key or a missing store therefore
    // also means on.
    return !services_.data || services_.data->GetInt("Sound", 0) == 0;
}

void QivoGameController::Play(const std::string& source) {
    if (!isSoundOn() || !services_.audio) return;
    if (IAudioSource* s = services_.audio->Source(source)) s->Play();
}

// ---- levels and progress -----------------------------------------------------------------------------

int QivoGameController::currentLevelIndexInSequence() const {
    // The LevelProgress object is a temporary over the store and keeps nothing between calls.
    // Reading may also write, because a stored level out of range is corrected and saved.
    // services_.data must be set.
    return LevelProgress(services_.data->Store()).GetCurrentLevel();
}

void QivoGameController::setCurrentLevelIndexInSequence(int level) {
    LevelProgress(services_.data->Store()).SetCurrentLevel(level);
}

LevelData& QivoGameController::GetLevelDataRepeatBasedOnNumber(int levelNum) const {
    return levelDatas->GetLevelDataRepeatBasedOnNumber(levelNum);
}

int QivoGameController::IndexRepeat(int val, int min, int max) {
    return LevelsScriptableWrapper::IndexRepeat(val, min, max);
}

int QivoGameController::GetNumberOfTimeUserFailedOnLevel(int levelIndex) const {
    return LevelProgress(services_.data->Store()).GetNumberOfTimeUserFailedOnLevel(levelIndex);
}

void QivoGameController::SetNumberOfTimeUserFailedOnLevel(int levelIndex, int value) {
    LevelProgress(services_.data->Store()).SetNumberOfTimeUserFailedOnLevel(levelIndex, value);
}

LevelMode QivoGameController::GetLevelModeBasedOnData(int levelIndex) const {
    return LevelProgress(services_.data->Store()).GetLevelModeBasedOnData(levelIndex);
}

// ---- boosters ---------------------------------------------------------------------------------------------

int QivoGameController::BoosterCount(std::string_view key, int firstCount) const {
    // A booster never stored reads as firstCount, and reading does not save that number, so it
    // follows the configuration until the first change. A stored count outside the allowed range
    // is brought into it and written back.
    int count = services_.data->GetInt(key, firstCount);
    if (SavedGameLimits::ClampInt(key, count, 0, SavedGameLimits::kMaxLevel))
        services_.data->SetInt(key, count);
    return count;
}

int QivoGameController::GetRemoveCardBoost() const {
    return BoosterCount(REMOVE_CARD, QivoGameConfigManager::Config.defaultRemoveCardBoostFirst);
}
int QivoGameController::GetShuffle() const {
    return BoosterCount(SHUFFLE, QivoGameConfigManager::Config.defaultShuffleFirst);
}
int QivoGameController::GetUndo() const {
    return BoosterCount(UNDO, QivoGameConfigManager::Config.defaultUndoFirst);
}
void QivoGameController::StoreBoosterCount(std::string_view key, int count, int times) {
    // Added as long long, so a large count cannot overflow int before the clamp. times may be
    // negative: 5 and -1 store 4, while 0 and -1 store 0.
    const long long sum = static_cast<long long>(count) + times;
    services_.data->SetInt(key, static_cast<int>(std::clamp<long long>(sum, 0, SavedGameLimits::kMaxLevel)));
}

void QivoGameController::AddRemoveCardBoost(int times) {
    // Starts from the getter, so the configured first count is included: with nothing stored and a
    // default of 5, adding 1 stores 6.
    StoreBoosterCount(REMOVE_CARD, GetRemoveCardBoost(), times);
}
void QivoGameController::AddShuffle(int times) { StoreBoosterCount(SHUFFLE, GetShuffle(), times); }
void QivoGameController::AddUndo(int times) { StoreBoosterCount(UNDO, GetUndo(), times); }

// ---- rewarded videos -------------------------------------------------------------------------------------

bool QivoGameController::HasRewardAd() const {
    // The built-in stand-by offer replaces a missing service, so callers need no null test.
    const IRewardVideoOffer* offer = services_.rewardOffer ? services_.rewardOffer : &noVideo_;
    return offer->HasRewardVideo();
}

void QivoGameController::DisplayAdWithSuccessCallback(std::function<void()> action) {
    if (HasRewardAd()) {
        // Stored before the video is requested, because DisplayRewardAd copies the action from
        // this field.
        onRewardReceived = std::move(action);
        DisplayRewardAd();
    } else {
        // Clears any earlier action, so a request that found no video leaves nothing behind for a
        // later one to run.
        onRewardReceived = nullptr;
        DoOnNoAds();
    }
}

void QivoGameController::DisplayRewardAd() {
    IRewardVideoOffer* offer = services_.rewardOffer ? services_.rewardOffer : &noVideo_;
    // The slot is shared because a std::function may be copied: all copies of the callback see the
    // same slot, and a second call finds it empty. It also separates the reward from later changes
    // to onRewardReceived.
    auto pending = std::make_shared<std::function<void()>>(onRewardReceived);
    offer->ShowRewardVideo([pending] {
        // The reward action runs once and is then cleared.
        auto action = std::move(*pending);
        *pending = nullptr;
        if (action) action();
    });
}

void QivoGameController::DoOnNoAds() {
    Log::Error("No ads");
    if (services_.popup) services_.popup->DisplayPopup("", kNoVideoMessage, true);
}

// ---- effects and screens ------------------------------------------------------------------------------

void QivoGameController::SpawnEffect(const std::string& templateName, Vec3 worldPosition) {
    auto effect = std::make_unique<Effect>();
    effect->templateName = templateName;
    Scene& scene = *gameplayWorld.scene;
    effect->object = scene.CreateNode(templateName, gameplayWorld.root);
    effect->object->SetPosition(worldPosition);
    MakeSparks(effect->object, templateName == cardCollectFxPrefab);
    // The raw pointer stays valid when effects_ grows, since the vector moves only the unique_ptrs
    // and not the effects.
    Effect* raw = effect.get();
    effects_.push_back(std::move(effect));
    // Owned by this controller, so the destructor cancels the call before it clears effects_. The
    // node is destroyed before the record is erased, because its pointer is read from that record.
    services_.runtime->scheduler.After(this, kEffectLifetime, [this, raw] {
        gameplayWorld.scene->Destroy(raw->object);
        std::erase_if(effects_, [raw](const std::unique_ptr<Effect>& e) { return e.get() == raw; });
    });
}

void QivoGameController::MakeSparks(Node* effect, bool collect) {
    // A ring of soft sparks thrown outwards, shrinking as they go: gold and white for a matched card,
    // a few faint ones for a tap. Fixed directions, so effects draw nothing from the game's random.
    TweenService& tweens = services_.runtime->tweens;
    const int count = collect ? 10 : 6;
    const float reach = collect ? 1.3f : 0.8f;
    const float seconds = collect ? 0.55f : 0.35f;
    for (int i = 0; i < count; ++i) {
        Node* spark = gameplayWorld.scene->CreateNode("Spark", effect);
        SpriteVisual visual;
        visual.sprite = "spark";
        // For a matched card the even sparks are gold, 5 of 10; a tap has none.
        const bool gold = collect && i % 2 == 0;
        visual.color =
            gold ? Color{1.0f, 0.82f, 0.30f, 1.0f} : Color{1.0f, 1.0f, 0.95f, collect ? 1.0f : 0.7f};
        const float size = collect ? (gold ? 0.55f : 0.4f) : 0.3f;
        visual.size = {size, size};
        spark->visual = visual;
        // Spreads the sparks evenly, turned by a quarter step: with 10 of them the step is 36
        // degrees and the first stands at 9.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / static_cast<float>(count);
        // Each third spark flies the full reach and the others three quarters of it, 1.3 against
        // 0.975 for a matched card, which breaks up the ring.
        const float r = reach * (i % 3 == 0 ? 1.0f : 0.75f);
        DOLocalMove(tweens, spark, {r * std::cos(angle), r * std::sin(angle), 0.0f}, seconds)
            .SetEase(Ease::OutCubic);
        // Runs as long as the move but speeds up toward the end, so a spark stays visible for most
        // of its flight. The sparks are children of the effect node and go with it.
        DOScale(tweens, spark, 0.0f, seconds).SetEase(Ease::InCubic);
    }
}

// Accepts null, as when leaving is confirmed without a popup. The matching member is cleared
// before Destroy, so the frame update, close control and back key stop using the screen at once;
// the by-value parameter still holds the address.
void QivoGameController::RemoveScreen(Widget* screen) {
    if (!screen) return;
    if (screen == winScreen_) winScreen_ = nullptr;
    if (screen == outOfSpaceScreen_) outOfSpaceScreen_ = nullptr;
    if (screen == leaveConfirm_) leaveConfirm_ = nullptr;
    screen->Destroy();
}

float QivoGameController::Now() const { return static_cast<float>(services_.runtime->clock.Time()); }

}  // namespace lw
