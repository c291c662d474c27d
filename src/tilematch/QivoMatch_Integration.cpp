#include "tilematch/QivoMatch_Integration.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "tilematch/BoardTapArea.h"
#include "tilematch/LevelRCWrapper.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/QivoGameConfigManager.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlay.h"
#include "tilematch/QivoGamePlayUI.h"
#include "tilematch/QivoGameTutorial.h"
#include "tilematch/QivoRewardBank.h"

namespace lw {

QivoMatch_Integration::QivoMatch_Integration(std::string widgetName, QivoMatchContext context)
    : BaseScreen(std::move(widgetName)), context_(std::move(context)) {
    raycastTarget = false;
    levelsScriptableWrapper = context_.levels;
    gameUIPrefab = [](Widget* under) { return under->AddChild<QivoGamePlayUI>("QivoGamePlayUI"); };
}

// Destroyed 1 s after a close, or with the scene (which may have torn the manager and the input
// router down already): only the mini-game's own objects are let go here.
QivoMatch_Integration::~QivoMatch_Integration() {
    // BackToHomeGame schedules Init under this owner; without the cancel that call could run on a
    // destroyed object.
    if (context_.runtime) context_.runtime->scheduler.CancelOwner(this);
    // The handlers capture this object and the tutorial works on the controller by reference, so
    // both go before the controller does.
    subscriptions_.clear();
    tutorial_.reset();
    controller_.reset();
}

// ---- opening --------------------------------------------------------------------------------------

void QivoMatch_Integration::StartGame() {
    open_ = true;
    if (context_.input) {
        // The earlier state is remembered rather than assumed, so that Close puts back an input
        // that was already off as off.
        worldInputWasOn_ = context_.input->IsWorldInputEnabled();
        context_.input->SetWorldInputEnabled(false);
    }
    SetDefault();
    // Done before Init, so the controller starts on a list built from the table as it reads now.
    // Without a catalogue or a reader the list stays as it was.
    if (levelsScriptableWrapper && context_.readLevelTable) {
        levelsScriptableWrapper->UpdateRCData(context_.readLevelTable());
    }
    qivoGameConfig = QivoGameConfig::Default();
    QivoGameConfigManager::UpdateConfig(qivoGameConfig);
    Init();
    if (testLevelBasedOnIndex && qivoGameController)
        qivoGameController->setCurrentLevelIndexInSequence(levelIndex);
}

void QivoMatch_Integration::SetDefault() { QivoGameConfigManager::UpdateConfig(qivoGameConfig); }

void QivoMatch_Integration::Init() {
    DestroyWorld();
    QivoGameServices services;
    services.runtime = context_.runtime;
    services.data = context_.data;
    services.gameData = context_.gameData;
    services.audio = context_.audio;
    services.rewardOffer = &offer_;
    services.popup = context_.popup;
    services.levels = levelsScriptableWrapper;
    services.faces = context_.faces;
    services.uiRoot = context_.uiRoot;
    services.rewardTable = context_.rewardTable;
    services.rewards = context_.rewards;
    controller_ = std::make_unique<QivoGameController>(services);
    qivoGameController = controller_.get();
    QivoGameController& c = *controller_;

    // The world copy: the board's tap area behind the HUD (the board itself is drawn by its camera).
    gameObjInstance = AddChild<Widget>("QivoGameWorld");
    gameObjInstance->StretchToParent();
    gameObjInstance->raycastTarget = false;
    tapArea_ = gameObjInstance->AddChild<BoardTapArea>("BoardTapArea", *c.gameplayWorld.scene,
                                                       c.gameplayCamera, context_.uiRoot);
    if (gamePrefab) gamePrefab(*this, gameObjInstance);

    hud_ = gameUIPrefab ? gameUIPrefab(gameObjInstance) : nullptr;
    c.qivoGamePlayUI = hud_;
    c.uiParent = hud_;
    c.uiCanvas = context_.uiRoot;
    if (hud_) {
        // The board stays clear of the top bar, the boosters and the banner's strip.
        QivoGamePlay& bars = *hud_->qivoGamePlay;
        bars.bannerStrip = context_.bannerStrip;
        c.gameplayCamera.topClear = QivoGamePlay::kTopClear;
        c.gameplayCamera.bottomClear = bars.BottomClear();
        bars.Start(c);
    }

    subscriptions_.clear();
    subscriptions_.push_back(c.onGameInitialize.Subscribe([this] { OnGameDataInitialize(); }));
    subscriptions_.push_back(c.onHomeBtnClickedFromGameCompleted.Subscribe([this] { Win_ExitQivoMatch(); }));
    subscriptions_.push_back(c.onLevelGiveUp.Subscribe([this](int) { ExitQivoMatch(); }));
    subscriptions_.push_back(c.onCloseGame.Subscribe([this] { ExitQivoMatch(); }));

    tutorial_ = std::make_unique<QivoGameTutorial>(
        c, hud_ ? hud_->tutorialHand : nullptr,
        context_.gameManager ? context_.gameManager->tutorialGuides : nullptr, tapArea_);
    tutorial_->Start();
    c.Start();
}

void QivoMatch_Integration::OnGameDataInitialize() {
    if (qivoGameController)
        qivoGameController->StartGameWithAnimation(qivoGameController->currentLevelIndexInSequence());
}

void QivoMatch_Integration::MyUpdate() {
    // There is no controller in the second between BackToHomeGame and the new Init, and those
    // frames are skipped.
    if (!controller_) return;
    const float dt = context_.runtime ? context_.runtime->clock.DeltaTime() : 0.0f;
    if (tutorial_) tutorial_->MyUpdate(dt);
    controller_->MyUpdate();
}

// ---- closing ----------------------------------------------------------------------------------------

void QivoMatch_Integration::Close(bool withCelebration) {
    if (!open_) return;
    open_ = false;
    onQivoGameRewrd = nullptr;
    // The controller may have switched the canvas's input off (a level it could not play, the end
    // screens' first seconds): the factory gets it back, and its world input too.
    if (context_.uiRoot) context_.uiRoot->SetInputEnabled(true);
    if (context_.input) context_.input->SetWorldInputEnabled(worldInputWasOn_);
    // A won level's reward reaches the works as the factory comes back, once (the bank forgets it).
    if (context_.rewards) context_.rewards->CreditPending();
    if (context_.gameManager) context_.gameManager->QivoMatchDestroy(this, withCelebration);
}

void QivoMatch_Integration::ExitQivoMatch() { Close(false); }

bool QivoMatch_Integration::OnBack() {
    // While open the key never reaches the factory behind, even when the controller takes none now.
    if (!open_) return false;
    if (qivoGameController) qivoGameController->OnBackKey();
    return true;
}

void QivoMatch_Integration::Win_ExitQivoMatch() { Close(true); }

void QivoMatch_Integration::DestroyWorld() {
    subscriptions_.clear();
    tutorial_.reset();
    controller_.reset();
    qivoGameController = nullptr;
    // The HUD and the tap area are descendants of `gameObjInstance` and go with it below, so the
    // plain pointers to them are cleared here.
    hud_ = nullptr;
    tapArea_ = nullptr;
    if (gameObjInstance) gameObjInstance->Destroy();
    gameObjInstance = nullptr;
}

void QivoMatch_Integration::BackToHomeGame() {
    if (gameObjInstance) gameObjInstance->SetActive(false);
    DestroyWorld();
    // The rebuild waits 1 s. Meanwhile `open_` stays true and the factory's world input stays off,
    // since this is a restart inside the same opening.
    if (context_.runtime) context_.runtime->scheduler.After(this, 1.0f, [this] { Init(); });
}

// ---- rewarded videos -----------------------------------------------------------------------------

void QivoMatch_Integration::Reward() {
    // The action is moved out and the member cleared before the call, so an action that asks for
    // another video can store its successor without having it wiped afterwards.
    auto action = std::move(onQivoGameRewrd);
    onQivoGameRewrd = nullptr;
    if (action) action();
}

bool QivoMatch_Integration::VideoOffer::HasRewardVideo() const {
    return root_.open_ && root_.context_.ads && root_.context_.ads->IsRewardVideoAvailable();
}

void QivoMatch_Integration::VideoOffer::ShowRewardVideo(std::function<void()> onRewarded) {
    QivoMatch_Integration& root = root_;
    root.onQivoGameRewrd = std::move(onRewarded);
    if (!root.context_.ads) return;
    // Paid once the video is watched to the end, and only while this opening is still live.
    root.context_.ads->ShowRewardAd([&root, life = root.LifeToken()] {
        // The order of the tests matters: `root` may be gone when the video ends, so the life
        // token is checked before anything is read through the reference.
        if (life.expired() || !root.open_ || !root.IsActiveInHierarchy()) return;
        root.Reward();
    });
}

}  // namespace lw
