// The level flow of the controller: starting a level with the falling cards, the next sub-level,
// the win and out-of-space flows, restart, and the handlers of the board's events.
#include <algorithm>

#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/NodeTweens.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetTweens.h"
#include "tilematch/GameTopUI.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/OutOfSpaceController.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayUI.h"
#include "tilematch/QivoRewardBank.h"
#include "tilematch/QivoRewardTable.h"
#include "tilematch/WinGameController.h"

namespace lw {

namespace {

Tween TweenLocalPosition(TweenService& tweens, Node* object, Vec3 to, float seconds) {
    return DOLocalMove(tweens, object, to, seconds);
}

}  // namespace

// The mode comes from GetLevelModeBasedOnData, so a restart, which also enters here, has it worked
// out anew.
void QivoGameController::StartGameWithAnimation(int level) {
    StartGameWithAnimation(level, GetLevelModeBasedOnData(level));
}

// The order matters: the level number is stored first because LoadGameInternal reads it back from
// there, and the board must exist before its cards are initialised and dropped. Input, switched
// off by the load, comes back at the end of FallingCards.
void QivoGameController::StartGameWithAnimation(int level, LevelMode levelMode) {
    PlayBGSound();
    QivoGamePlay* hud = qivoGamePlayUI ? qivoGamePlayUI->qivoGamePlay : nullptr;
    if (hud) hud->HideBoosterBtnAndTopUIWithOutAnimation();
    setCurrentLevelIndexInSequence(level);
    LoadGameInternal(levelMode);
    // On unplayable content LoadGameInternal has already reported the error and raised the close
    // event, so no cards fall and the HUD stays hidden.
    if (!gameLogic || !gameLogic->IsPlayable()) return;
    InitializeCards();
    if (hud) hud->ShowBoosterBtnAndTopUIWithAnimation();
    // The handle is kept so that DisposeLevel can stop the animation while cards are still
    // falling.
    fallingRoutine_ = services_.runtime->routines.Start(this, FallingCards());
}

// Replaces the current board with one for the given zero-based sub-level of currentLevelData,
// which must be set by then. A board that cannot be built is still stored; callers check
// IsPlayable() afterwards.
void QivoGameController::MakeBoard(int subLevelIndex) {
    if (gameLogic) DisposeLevel(gameLogic);
    gameLogic = std::make_unique<QivoGameLogic>(this);
    Node* parent = gameLogic->allLevelsParent;
    parent->SetParent(gameplayWorld.levelsRoot, false);
    parent->SetActive(true);
    gameLogic->Init(*currentLevelData, subLevelIndex);
}

void QivoGameController::LoadGameInternal(LevelMode levelMode) {
    EnableInput(false);
    const int level = currentLevelIndexInSequence();
    try {
        // A lookup that throws ends in CloseWithError instead of escaping to the caller.
        currentLevelData = &GetLevelDataRepeatBasedOnNumber(level);
    } catch (const std::exception& e) {
        CloseWithError(e.what());
        return;
    }
    // currentLevelData points at the entry the lookup returned by reference, so the mode is
    // written into that entry itself, not into a copy.
    currentLevelData->levelMode = levelMode;
    // A fresh record drops the times and progress of the previous play. It needs one progress
    // entry per sub-level before the start time below can be stored.
    gameCompleteData = GameCompleteData{};
    gameCompleteData.levelNumberSequence = level;
    gameCompleteData.uniqueLevelId = currentLevelData->uniqueLevelId;
    gameCompleteData.levelMode = levelMode;
    gameCompleteData.currentActiveSubLevelIndex = 0;
    gameCompleteData.subLevelProgresses.resize(currentLevelData->miniLevel.size());
    MakeBoard(0);
    if (!gameLogic->IsPlayable()) {
        CloseWithError(gameLogic->BuildError());
        return;
    }
    UpdateHud();
    UpdateBoosters();
    // The clock starts before the cards fall, so the first sub-level's time includes the
    // animation.
    if (auto* progress = gameCompleteData.GetCurrentSubLevelData()) progress->startTime = Now();
}

// Takes the board out of the caller's pointer: after the call `board` is null, and so is gameLogic
// when that was passed. A null board is ignored.
void QivoGameController::DisposeLevel(std::unique_ptr<QivoGameLogic>& board) {
    if (!board) return;
    // FallingCards keeps a raw pointer to the board across its waits, so it must be stopped before
    // that board goes away. Stopping it skips its last steps, hence loading_ is cleared here.
    if (board.get() == gameLogic.get() && fallingRoutine_) {
        services_.runtime->routines.Stop(fallingRoutine_);
        fallingRoutine_ = 0;
        loading_ = false;
    }
    board->allLevelsParent->SetActive(false);
    board->DisposeObjects();
    // Deleted at the end of the frame: the board may be the one whose call brought us here.
    disposedBoards_.push_back(std::move(board));
}

void QivoGameController::InitializeCards() {
    if (!gameLogic) return;
    SlotMachineEffect::Context context;
    context.tweens = &services_.runtime->tweens;
    context.normalFaceImages = gameSpritesData ? &gameSpritesData->sprites : nullptr;
    context.reelTemplate = &slotMachineEffectPrefab;
    for (CardView* card : gameLogic->slotMachineEffectCard) card->Init(context);
}

void QivoGameController::PrepareForSlotMachineEffect() {
    if (!gameLogic) return;
    for (CardView* card : gameLogic->slotMachineEffectCard) card->PrepareForSlotMachineEffect();
}

void QivoGameController::DisplaySlotMachineEffect() {
    if (!gameLogic) return;
    for (CardView* card : gameLogic->slotMachineEffectCard) card->DisplayCardEffect();
}

Routine QivoGameController::FallingCards() {
    loading_ = true;
    QivoGameLogic* board = gameLogic.get();
    for (auto& layer : board->layers) {
        for (CardGridNode* node : layer->cards) {
            CardView* card = node->cardView;
            // Each card is lifted to height 12 in its own column and keeps its zValue, so the
            // depth order holds during the fall.
            card->GetRT()->SetLocalPosition({node->position().x, 12.0f, node->zValue});
            card->blockImage.shown = false;
            card->mainImage.shown = true;
        }
    }
    PrepareForSlotMachineEffect();
    co_await NextFrame{};

    TweenService& tweens = services_.runtime->tweens;
    const int height = board->layers.front()->grid.size().y;
    int width = 0;
    for (auto& layer : board->layers) width = std::max(width, layer->width);
    // Cards drop row by row, and all layers of a cell start together. With eight filled rows the
    // last one starts after 7 x 0.05 = 0.35 seconds.
    for (int y = 0; y < height; ++y) {
        bool started = false;
        for (int x = 0; x < width; ++x) {
            for (auto& layer : board->layers) {
                if (!layer->HasCardAt(x, y)) continue;
                CardGridNode* node = &layer->Node(x, y);
                CardView* card = node->cardView;
                // The block tint, hidden at the start, is updated for each card once that card has
                // landed.
                TweenLocalPosition(tweens, card->GetRT(), node->GetPositionWithZ(), kCardFallSeconds)
                    .OnComplete([card, &tweens] { card->UpdateCardBlockTintWithAnimation(tweens); });
                started = true;
            }
        }
        // A row without cards adds no pause.
        if (started) co_await Seconds{kRowStepSeconds};
    }
    // Lets the last row finish its 0.5 second fall before the reels show and input returns.
    co_await Seconds{kCardFallSeconds};
    DisplaySlotMachineEffect();
    EnableInput(true);
    loading_ = false;
    // Raised last, so handlers of onLevelLoaded find input on and IsLoading() false.
    TriggerLevelLoaded();
}

// Either ends the level or moves on to the next sub-level. With three sub-levels `last` is 2:
// index 0 or 1 builds the next board, index 2 completes the level. Without level data `last` is 0.
void QivoGameController::OnAllCardFinished(LevelData* /*level*/, int index) {
    const int last = currentLevelData ? static_cast<int>(currentLevelData->miniLevel.size()) - 1 : 0;
    if (index >= last) {
        if (auto* progress = gameCompleteData.GetCurrentSubLevelData()) progress->endTime = Now();
        TriggerGameCompleted(gameCompleteData);
        return;
    }
    EnableInput(false);
    // The end time must be stored before the active index moves on, or it would land in the next
    // sub-level's entry.
    if (auto* progress = gameCompleteData.GetCurrentSubLevelData()) progress->endTime = Now();
    // This leaves gameLogic null, so MakeBoard finds nothing more to dispose. The old board object
    // outlives this call, which may have come from it.
    DisposeLevel(gameLogic);
    gameCompleteData.currentActiveSubLevelIndex = index + 1;
    MakeBoard(index + 1);
    if (!gameLogic->IsPlayable()) {
        CloseWithError(gameLogic->BuildError());
        return;
    }
    InitializeCards();
    PrepareForSlotMachineEffect();
    if (auto* progress = gameCompleteData.GetCurrentSubLevelData()) progress->startTime = Now();
    SlideInNextSubLevel();
}

// Moves the whole board by its parent node, so the cards keep their places within it. Input and
// the level-loaded event wait for the end of the 0.5 second slide.
void QivoGameController::SlideInNextSubLevel() {
    loading_ = true;
    Node* object = gameLogic->allLevelsParent;
    const Vec3 home = object->LocalPosition();
    // The shift is twice orthographicSize times the aspect: a size of 5 and an aspect of 0.5 start
    // the board 5 units to the right of home.
    object->SetLocalPosition(
        {home.x + 2.0f * gameplayCamera.orthographicSize * gameplayCamera.Aspect(), home.y, home.z});
    TweenLocalPosition(services_.runtime->tweens, object, home, 0.5f).OnComplete([this] {
        UpdateHud();
        DisplaySlotMachineEffect();
        EnableInput(true);
        loading_ = false;
        TriggerLevelLoaded();
    });
}

void QivoGameController::OnGameCompleted(GameCompleteData& /*data*/) {
    // The won number is read before the stored one advances, because the reward belongs to the
    // level just played: winning level 7 stores 8 and banks the reward for 7.
    const int won = currentLevelIndexInSequence();
    const int next = won + 1;
    setCurrentLevelIndexInSequence(next);
    Log::Info("Current Level Complete for Next: " + std::to_string(next));
    if (services_.gameData) services_.gameData->qivoMatchLevelNumber = next;
    // The reward waits for HOME; it is committed with the level's completion, in one transaction.
    lastReward_ = services_.rewardTable ? services_.rewardTable->RewardFor(won) : QivoLevelReward{won};
    if (services_.rewards) services_.rewards->Bank(lastReward_);
    if (uiParent) {
        winScreen_ = uiParent->AddChild<WinGameController>("GameWinScreen", *this);
        winScreen_->SetScale(1.0f);
        winScreen_->videoMultiplierText->text =
            "Get " + std::to_string(QIVOMATCH_QIVO_REWARD_MULTIPLIER_RV) + "x";
        winScreen_->ShowReward(lastReward_);
        winScreen_->Start();
    }
    PlayWinSound();
    if (qivoGamePlayUI) qivoGamePlayUI->qivoGamePlay->HideBoosterBtnAndTopUIWithAnimation();
}

// The failure count grows before the screen is made, so anything reading it from there on sees the
// new value. Without uiParent the failure is still counted and the sound requested.
void QivoGameController::OnGameFailed(GameCompleteData& data) {
    const int level = data.levelNumberSequence;
    SetNumberOfTimeUserFailedOnLevel(level, GetNumberOfTimeUserFailedOnLevel(level) + 1);
    if (qivoGamePlayUI) qivoGamePlayUI->qivoGamePlay->HideBoosterBtnAndTopUIWithAnimation();
    if (uiParent) {
        outOfSpaceScreen_ = uiParent->AddChild<OutOfSpaceController>("GameFailScreen", *this);
        outOfSpaceScreen_->SetScale(1.0f);
        outOfSpaceScreen_->OnShown();
        outOfSpaceScreen_->Start();
    }
    PlayFailSound();
}

// Disposing first also stops a fall in progress. The level number is read from the store, not from
// the event's argument.
void QivoGameController::OnLevelRestart(int /*level*/) {
    DisposeLevel(gameLogic);
    StartGameWithAnimation(currentLevelIndexInSequence());
}

// Purely visual apart from the sound: three copies of the dummy image fly from the first matched
// card to targetPos. The sound is requested even when there is no HUD to show them.
void QivoGameController::OnRewardSpecialCardMatched(const std::vector<CardView*>& cards) {
    PlaySpecialCardCollectSound();
    if (!qivoGamePlayUI || qivoGamePlayUI->specialCardsDummy.empty() || cards.empty()) return;
    Image* dummy = qivoGamePlayUI->specialCardsDummy.front();
    Widget* parent = dummy->Parent();
    if (!parent) return;
    // The card lives in the world and the copies on the canvas, so its centre is converted first;
    // without a UI root they start at the origin.
    const Vec2 start = services_.uiRoot
                           ? gameplayCamera.WorldToCanvas(cards.front()->CentreWorld(), *services_.uiRoot)
                           : Vec2{0.0f, 0.0f};
    const Vec2 target =
        qivoGamePlayUI->targetPos ? qivoGamePlayUI->targetPos->anchoredPosition : Vec2{0.0f, 0.0f};
    TweenService& tweens = services_.runtime->tweens;
    for (int i = 0; i < 3; ++i) {
        // The copies show the matched special face on their way up.
        const FaceSprite* face = cards.front()->mainImage.sprite;
        Image* copy =
            parent->AddChild<Image>(dummy->Name() + "-Copy", face ? face->PictureName() : dummy->sprite);
        copy->sizeDelta = dummy->sizeDelta;
        // The flying copies must not catch clicks meant for the widgets under them.
        copy->raycastTarget = false;
        copy->anchoredPosition = start;
        copy->SetActive(true);
        // The delays are 0, 0.1 and 0.2 seconds, so the copies arrive after about 0.5, 0.6 and 0.7
        // seconds, and each stays one second more.
        DOAnchorPos(tweens, copy, target, 0.5f)
            .SetDelay(0.1f * static_cast<float>(i))
            .OnComplete([this, copy, life = copy->LifeToken()] {
                // The copy may be destroyed with its parent during that second; the life token
                // tells whether the pointer may still be used.
                services_.runtime->scheduler.After(this, 1.0f, [copy, life] {
                    if (!life.expired()) copy->Destroy();
                });
            });
    }
}

void QivoGameController::On3CardMatched(const std::vector<CardView*>& /*cards*/) {
    if (qivoGamePlayUI) qivoGamePlayUI->qivoGamePlay->UpdateProgress(gameCompleteData);
    UpdateBoosters();
}

void QivoGameController::OnCardClicked(CardView* card) {
    UpdateBoosters();
    Vec3 at = card->CentreWorld();
    // The effect is placed at depth 0 whatever the card's layer.
    at.z = 0.0f;
    SpawnEffect(cardClickFxPrefab, at);
}

void QivoGameController::OnPowerUsed() { UpdateBoosters(); }

void QivoGameController::UpdateHud() {
    if (!qivoGamePlayUI) return;
    qivoGamePlayUI->qivoGamePlay->UpdateLevelText(gameCompleteData);
    qivoGamePlayUI->qivoGamePlay->UpdateProgress(gameCompleteData);
}

void QivoGameController::UpdateBoosters() {
    if (qivoGamePlayUI) qivoGamePlayUI->qivoGamePlay->UpdateBooster();
}

// Shared by the first load and the later sub-levels. The message is kept for LastError() and input
// is off before the close event is raised; the pop-up is optional, the closing is not.
void QivoGameController::CloseWithError(const std::string& message) {
    lastError_ = message;
    Log::Error("The tile-match level cannot be played: " + message);
    EnableInput(false);
    if (services_.popup)
        services_.popup->DisplayPopup("", "This level cannot be played.\n\n" + message, true);
    TriggerCloseBtnClickedFromGameCompleted();
}

}  // namespace lw
