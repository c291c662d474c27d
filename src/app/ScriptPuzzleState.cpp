// dump-state's "tilematch" section: the open puzzle's level, its state, every card on the board
// with the window pixel of its centre (so "tap X Y" there taps it) and the faces in the holder.
#include <algorithm>
#include <cmath>

#include "app/InputHub.h"
#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/QivoMatchBuilder.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRoot.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayUI.h"
#include "tilematch/QivoMatch_Integration.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;

double Pixel(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

Json PuzzleState(QivoMatch_Integration& puzzle, GameScene& game) {
    Json out;
    out["open"] = true;
    QivoGameController* c = puzzle.qivoGameController;
    if (!c) return out;
    c->gameplayCamera.Fit(*game.ui);
    out["level"] = c->gameCompleteData.levelNumberSequence;
    out["clock"] = c->Services().runtime->clock.Time();
    out["subLevel"] = c->gameCompleteData.currentActiveSubLevelIndex + 1;
    out["subLevels"] = c->gameCompleteData.subLevelProgresses.size();
    out["state"] = c->WinScreen() ? "won" : c->OutOfSpaceScreen() ? "lost" : "playing";
    // Whether a tap is taken now (off while cards fall, slide in or shuffle, and on the end screens'
    // first seconds).
    out["input"] = c->IsInputEnabled() && !c->IsLoading() && !(c->gameLogic && c->gameLogic->IsShuffling());
    out["boosters"] = {
        {"undo", c->GetUndo()}, {"remove", c->GetRemoveCardBoost()}, {"shuffle", c->GetShuffle()}};
    Json cards = Json::array();
    Json holder = Json::array();
    if (QivoGameLogic* board = c->gameLogic.get()) {
        // id: the card's place in the board's build order (stable for the sub-level).
        for (std::size_t id = 0; id < board->allCards.size(); ++id) {
            CardView* card = board->allCards[id];
            if (card->cardStatus != CardStatus::InGame) continue;
            const Vec3 s = c->gameplayCamera.WorldToScreenPoint(card->CentreWorld());
            cards.push_back(
                {{"id", id},
                 {"cell", card->GetRT()->Name()},
                 {"face", card->uniqueId},
                 {"blocked", card->cardData && card->cardData->blockData.isBlocked},
                 {"tappable", card->button.interactable},
                 {"layer",
                  card->cardData && card->cardData->cardLayer ? card->cardData->cardLayer->index : 0},
                 {"x", Pixel(s.x)},
                 {"y", Pixel(s.y)}});
        }
        for (CardView* card : board->mergeholderList) holder.push_back(card->uniqueId);
    }
    out["cards"] = cards;
    out["holder"] = holder;
    // The first level's pointing hand, while it points: the window pixel it points at.
    Image* hand = puzzle.Hud() ? puzzle.Hud()->tutorialHand : nullptr;
    if (hand && hand->IsActiveInHierarchy()) {
        game.ui->Layout();
        const Rect r = hand->ScreenRect();
        const Vec2 at{r.Center().x, r.Bottom()};  // the fingertip
        out["hand"] = {{"x", Pixel(at.x)}, {"y", Pixel(at.y)}};
    } else {
        out["hand"] = nullptr;
    }
    return out;
}

}  // namespace

void AddPuzzleStateSections(ScriptCommandTable& table) {
    table.AddStateSection({"tilematch", [](ScriptContext& ctx) -> std::optional<Json> {
                               GameScene* game = ctx.Host().Game();
                               QivoMatch_Integration* puzzle = game ? FindOpenQivoMatch(*game) : nullptr;
                               if (!puzzle) return std::nullopt;
                               ctx.Input().Sync();
                               return PuzzleState(*puzzle, *game);
                           }});
}

}  // namespace lw
