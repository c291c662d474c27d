#pragma once
// A headless game with its tutorial, and a player who follows it.
#include <memory>
#include <string>

#include "content/TutorialBuilder.h"
#include "core/TutorialGuides.h"
#include "core/TutorialProgress.h"
#include "sim/TutorialFollower.h"
#include "support/GameFixture.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialObjects.h"
#include "tutorial/TutorialView.h"

namespace lw::test {

class TutorialFixture : public GameFixture {
public:
    TutorialFixture() { withTutorial = true; }

    // The game, and a player who follows its tutorial on a screen of `screen` pixels.
    GameScene& BootTutorial(Vec2 screen = {720.0f, 1280.0f}) {
        Boot();
        screen_ = screen;
        follower = std::make_unique<TutorialFollower>(Game(), screen_);
        return Game();
    }
    GameScene& RestartTutorial() {
        follower.reset();
        Restart();
        follower = std::make_unique<TutorialFollower>(Game(), screen_);
        return Game();
    }

    Tutorial& T() { return *FindTutorialObjects(Game())->tutorial; }
    TutorialView& View() { return *FindTutorialObjects(Game())->view; }
    int Index() { return Db().tutorialProgress.tutorialIndex; }
    std::string Dialog() { return View().ShownDialog().value_or(""); }
    std::string Hand() {
        follower->PrepareScreen();
        auto hand = Game().tutorialGuides->ShownHand();
        return hand ? hand->name : "";
    }
    // One tap on what the tutorial shows (press and release).
    void TapShown() {
        follower->Step();
        Frames(1);
        follower->Step();
        Frames(1);
    }
    // Follows the tutorial for up to `seconds` until `done` holds; false when it never did.
    template <class Pred>
    bool FollowUntil(float seconds, Pred done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            follower->Step();
            Frames(1);
        }
        return done();
    }
    bool FollowToIndex(int index, float seconds = 600.0f) {
        return FollowUntil(seconds, [&] { return Index() >= index; });
    }

    std::unique_ptr<TutorialFollower> follower;

private:
    Vec2 screen_{720.0f, 1280.0f};
};

}  // namespace lw::test
