#pragma once
// The real game with its tile-match mini-game, opened from the HUD and played by taps at the
// cards' centres in window pixels, as a player would.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "content/QivoMatchBuilder.h"
#include "content/QivoMatchObjects.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "services/SoundController.h"
#include "support/GameFixture.h"
#include "tilematch/BoardTapArea.h"
#include "tilematch/OutOfSpaceController.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoMatch_Integration.h"
#include "tilematch/WinGameController.h"

namespace lw::test {

class QivoMatchFixture : public GameFixture {
public:
    QivoMatch_Integration* Open() { return FindOpenQivoMatch(Game()); }
    QivoGameController& Controller() { return *Open()->qivoGameController; }
    Widget* Named(const std::string& name) { return Game().ui->FindDescendant(name); }

    void TapAt(Vec2 p) {
        Game().input->PointerDown(0, p);
        Game().input->PointerUp(0, p);
    }
    void TapWidget(const std::string& name) {
        Game().ui->Layout();
        Widget* w = Named(name);
        ASSERT_NE(w, nullptr) << name;
        TapAt(w->ScreenRect().Center());
    }
    // Opens the mini-game from the HUD's button and waits until its cards can be tapped.
    void OpenFromHud() {
        TapWidget("QivoPlayButton");
        WaitForCards();
    }
    void WaitForCards() {
        Seconds(0.5f);
        ASSERT_NE(Open(), nullptr);
        for (int i = 0; i < 600 && (Controller().IsLoading() || !Controller().IsInputEnabled()); ++i)
            Frames(1);
    }
    Vec2 ScreenOf(CardView* card) {
        const Vec3 s = Controller().gameplayCamera.WorldToScreenPoint(card->CentreWorld());
        return {s.x, s.y};
    }
    // One tap on a card that can be taken: with `toWin`, one whose face the holder already has
    // (else any), without, one whose face the holder has at most once. False when none is free.
    bool TapFreeCard(bool toWin) {
        QivoGameLogic& board = *Controller().gameLogic;
        std::map<int, int> held;
        for (CardView* c : board.mergeholderList) ++held[c->uniqueId];
        CardView* best = nullptr;
        int bestScore = -1;
        for (CardView* c : board.CardsOnBoard()) {
            if (c->cardData->blockData.isBlocked || !c->button.interactable) continue;
            const int n = held.contains(c->uniqueId) ? held[c->uniqueId] : 0;
            const int score = toWin ? n : (n < 2 ? 2 - n : 0);
            if (score > bestScore) best = c, bestScore = score;
        }
        if (!best) return false;
        TapAt(ScreenOf(best));
        return true;
    }
    // Plays until the win or the out-of-space screen shows; false when neither came.
    bool PlayUntilEnd(bool toWin, float maxSeconds = 240.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 4); ++i) {
            if (!Open()) return false;
            QivoGameController& c = Controller();
            if (c.WinScreen() || c.OutOfSpaceScreen()) return true;
            if (c.IsInputEnabled() && c.gameLogic && !c.gameLogic->IsShuffling()) TapFreeCard(toWin);
            Seconds(0.25f);
        }
        return false;
    }
    RecordingAudioSource& Music() { return *services.audio.Find(SoundController::kBgSoundPath); }
};

}  // namespace lw::test
