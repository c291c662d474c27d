/*
 * Wires the tile-match mini-game into the factory scene. The build reads the shared catalogues
 * into a holder widget, sets up the reward bank, makes a hidden layer and registers a template
 * with the game manager. A press of the play button asks the manager to start the mini-game, and
 * the template fills a context, mostly borrowed pointers, for the new root object. While that root
 * is open, a behaviour updates it once a frame. Rewards pass through the bank in two steps, banked
 * first and credited after.
 */
#include "content/QivoMatchBuilder.h"

#include "ads/AdsManager.h"
#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/HudLayout.h"
#include "content/PlatformServices.h"
#include "content/QivoMatchObjects.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/Behaviour.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/IQivoMatchRoot.h"
#include "managers/ManagerFeedback.h"
#include "platform/base/Log.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "screens/PopupView.h"
#include "screens/ScreenObjects.h"
#include "services/EffectsUtil.h"
#include "tilematch/CSVParser.h"
#include "tilematch/IQivoPopupPresenter.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoMatch_Integration.h"

namespace lw {
namespace {

// The general pop-up as the mini-game asks for it, brought over the mini-game when it shows.
class PopupPresenter : public IQivoPopupPresenter {
public:
    explicit PopupPresenter(PopupView* popup) : popup_(popup) {}
    void DisplayPopup(std::string_view title, std::string_view content, bool isSingleButton) override {
        if (!popup_) return;
        popup_->DisplayPopup(title, content, isSingleButton);
        // Raised after it is shown, because the mini-game's layer lies over the panels built
        // before it and would cover the pop-up.
        popup_->BringToFront();
    }

private:
    // Not owned. Null when the screens were not built, and requests for a pop-up are then dropped.
    PopupView* popup_;
};

// Runs the open mini-game once a frame; added to the scene's behaviours last, so it comes after
// every other per-frame step.
class QivoMatchFrame : public Behaviour {
public:
    QivoMatchFrame(GameManager& manager, QivoRewardBank* rewards) : manager_(manager), rewards_(rewards) {}
    void Update() override {
        // An open mini-game takes this branch, so the check for a pending reward waits for a frame
        // where it is closed and the game has loaded. If loading ends before frame 10, frames 1 to
        // 9 do nothing, frame 10 credits, and the flag keeps later frames from asking again.
        if (manager_.qivoMatch_Integration) {
            manager_.qivoMatch_Integration->MyUpdate();
        } else if (!checkedPending_ && manager_.HasLoaded()) {
            // A level won before a kill, its reward never credited: paid once, at the next start.
            checkedPending_ = true;
            if (rewards_) rewards_->CreditPending();
        }
    }

private:
    GameManager& manager_;
    QivoRewardBank* rewards_;
    bool checkedPending_ = false;
};

}  // namespace

QivoMatchObjects* FindQivoMatchObjects(GameScene& scene) {
    return scene.ui->FindWidgetAs<QivoMatchObjects>(QivoMatchObjects::kName);
}

QivoMatch_Integration* FindOpenQivoMatch(GameScene& scene) {
    if (!scene.gameManager || !scene.gameManager->qivoMatch_Integration) return nullptr;
    // The manager holds the mini-game through an interface; the cast gives null if the root widget
    // is of another type.
    return dynamic_cast<QivoMatch_Integration*>(scene.gameManager->qivoMatch_Integration->RootWidget());
}

std::optional<QivoLevelReward> PayQivoLevelWin(GameScene& scene, int level) {
    QivoMatchObjects* objects = FindQivoMatchObjects(scene);
    // The bank is missing when the catalogues could not be read, since the build stops before
    // making it.
    if (!objects || !objects->rewards) return std::nullopt;
    objects->rewards->Bank(objects->rewardTable.RewardFor(level));
    return objects->rewards->CreditPending();
}

OpenPuzzleWorld FindOpenPuzzleWorld(GameScene& scene) {
    QivoMatch_Integration* puzzle = FindOpenQivoMatch(scene);
    if (!puzzle || !puzzle->qivoGameController) return {};
    QivoGameController& c = *puzzle->qivoGameController;
    // Both pointers are borrowed from the open controller, so ask again each frame instead of
    // keeping them past its closing.
    return {c.gameplayWorld.scene.get(), &c.gameplayCamera};
}

void BuildQivoMatch(GameScene& scene, const PlatformServices& services) {
    std::filesystem::path folder;
    // When the assets folder is not found, nothing has been built yet, not even the holder, so a
    // later call can still succeed.
    try {
        folder = FindAssetsDir() / "tilematch";
    } catch (const std::exception& e) {
        Log::Error(std::string("The tile-match mini-game is left out: ") + e.what());
        return;
    }
    BuildQivoMatch(scene, services, folder);
}

void BuildQivoMatch(GameScene& scene, const PlatformServices& services, const std::filesystem::path& folder) {
    // The holder doubles as the mark that the build has run. It is added before the files are
    // read, so after a failed read a second call returns here too.
    if (FindQivoMatchObjects(scene) || !scene.gameplayView) return;
    auto* objects = scene.ui->AddChild<QivoMatchObjects>(QivoMatchObjects::kName);
    objects->folder = folder;
    objects->audio = &services.audio;
    try {
        const LevelRepository repository(folder);
        objects->levels = repository.LoadCatalogue();
        objects->faces = repository.LoadFaces();
    } catch (const std::exception& e) {
        Log::Error(std::string("The tile-match mini-game is left out: ") + e.what());
        return;
    }
    GameManager& gm = *scene.gameManager;
    // Unlike the catalogues, an unreadable reward table does not end the build: the table stays as
    // constructed and the mini-game can still be opened.
    try {
        objects->rewardTable =
            QivoRewardTable::Read(LevelRepository::ReadTextFile(folder / LevelRepository::kRewardsFile),
                                  (folder / LevelRepository::kRewardsFile).string());
    } catch (const std::exception& e) {
        Log::Error(std::string("Won puzzle levels pay nothing: ") + e.what());
    }
    QivoRewardBank::Hooks bankHooks;
    // Nothing is written before the game has loaded or while saving is suspended. Otherwise the
    // game data is saved first and the manager records second.
    bankHooks.writeRecord = [&gm] {
        if (!gm.HasLoaded() || gm.SavingSuspended()) return;
        gm.Database().SaveGameData();
        gm.hooks.Managers().SaveRecords();
    };
    // Amounts of zero or less are passed over. Cards are given one at a time, so managerCards = 3
    // makes three calls, and a call that returns an empty name just goes unlogged.
    bankHooks.pay = [&gm](const QivoLevelReward& reward) {
        if (reward.bizCoins > 0) gm.Gameplay().AddBizCoin(IdleCurrency(static_cast<double>(reward.bizCoins)));
        if (reward.gems > 0) gm.Gameplay().AddGem(IdleCurrency(static_cast<double>(reward.gems)));
        for (int i = 0; i < reward.managerCards; ++i) {
            const std::string manager = gm.hooks.Managers().GiveRewardCard();
            if (!manager.empty()) Log::Info("A puzzle manager card for " + manager);
        }
    };
    objects->rewards = std::make_unique<QivoRewardBank>(scene.data, std::move(bankHooks));
    ScreenObjects* screens = FindScreenObjects(scene);
    objects->popup = std::make_unique<PopupPresenter>(screens ? screens->popupView : nullptr);

    // The layer the mini-game lives in: over the HUD and every panel built before it.
    auto* parent = scene.ui->AddChild<Widget>("QivoMatchGameParent");
    parent->StretchToParent();
    // The layer covers the whole screen, so it must not take touches itself; only the widgets
    // inside it should.
    parent->raycastTarget = false;
    parent->SetActive(false);
    objects->parent = parent;
    gm.qivoMatchGameParent = parent;
    gm.mainUI = scene.gameplayView;

    GameScene* s = &scene;
    QivoMatchObjects* shared = objects;
    // The body runs when the template is used, not during the build, so the ad manager, input and
    // banner strip are read as they stand at that moment. It holds plain pointers to the scene and
    // the holder, and both must outlive the registration.
    gm.RegisterResourcePrefab(GameManager::kQivoMatchTemplate, [s, shared](Widget* under) -> Widget* {
        if (!under) return nullptr;
        QivoMatchContext context;
        context.runtime = &s->runtime;
        context.gameManager = s->gameManager.get();
        context.data = &s->data;
        context.gameData = s->gameDatabase ? &s->gameDatabase->gameData : nullptr;
        context.audio = shared->audio;
        context.popup = shared->popup.get();
        context.ads = s->ads.get();
        context.uiRoot = s->ui.get();
        context.input = s->input.get();
        context.levels = &shared->levels;
        context.faces = &shared->faces;
        context.rewardTable = &shared->rewardTable;
        context.rewards = shared->rewards.get();
        context.bannerStrip = s->hudLayout ? s->hudLayout->bannerStrip : 0.0f;
        // Keeps its own copy of the folder path and reads the table from disk at each call. A
        // failed read is logged and gives an empty wrapper, so no exception reaches the mini-game.
        context.readLevelTable = [folder = shared->folder]() -> LevelRCWrapper {
            try {
                return LevelRepository(folder).LoadLevelTable();
            } catch (const std::exception& e) {
                Log::Error(e.what());
                return {};
            }
        };
        return under->AddChild<QivoMatch_Integration>("QivoMatch_Integration", std::move(context));
    });

    // The HUD's play button: a puzzle-piece picture over the word a player looks for.
    Button* button = ui::HudButton(scene, "QivoPlayButton", "PUZZLE", "icon_play", ui::kGold);
    if (!button) return;
    objects->playButton = button;
    EffectsUtil* effects = scene.effects.get();
    objects->subscriptions.push_back(button->onClick.Subscribe([&gm, effects, button] {
        ManagerFeedback::Click();
        Widget* face = button->FindChild("QivoPlayButtonContent");
        // With an effect and a face to animate, the start is handed over as the effect's callback;
        // without either it happens at once, so the button works in both cases.
        if (effects && face) {
            effects->ButtonClickEffect(*face, [&gm] { gm.StartQivoMatch(); });
        } else {
            gm.StartQivoMatch();
        }
    }));

    // The holder owns the behaviour while the scene's list gets a plain pointer, so the holder has
    // to stay for as long as the list is run.
    objects->frame = std::make_unique<QivoMatchFrame>(gm, objects->rewards.get());
    scene.behaviours.Add(objects->frame.get());
}

}  // namespace lw
