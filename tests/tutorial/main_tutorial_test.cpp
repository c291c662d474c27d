#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "content/FarmScreenBuilder.h"
#include "content/HudLayout.h"
#include "content/UiKit.h"
#include "core/PrefKeys.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "tutorial/TutorialFixture.h"

namespace lw::test {
namespace {

bool HasEvent(const TutorialFixture& fx, const std::string& id) {
    const auto& events = fx.services.analytics.designEvents;
    return std::find(events.begin(), events.end(), id) != events.end();
}

TEST(MainTutorial, ANewPlayerIsLedFromTheWelcomeToTheEnd) {
    TutorialFixture fx;
    fx.BootTutorial();
    EXPECT_EQ(fx.Index(), 0);
    EXPECT_NE(fx.Dialog().find("Welcome"), std::string::npos) << fx.Dialog();
    // Sharing, the puzzle and time travel are shown, locked, until the last step frees the HUD.
    auto sideButtonsLocked = [&] {
        int locked = 0;
        for (const char* name : {"ShareButton", "QivoPlayButton", "TimeTravelButton"}) {
            auto* b = dynamic_cast<Button*>(fx.Game().gameplayView->FindDescendant(name));
            EXPECT_TRUE(b && b->IsActiveInHierarchy());
            locked += b && !b->IsInteractable();
        }
        return locked;
    };
    // Only what the tutorial shows is tapped: each index is reached in turn.
    for (int target = 1; target <= Tutorial::kLastStep + 1; ++target) {
        if (fx.Index() < Tutorial::kLastStep) {
            EXPECT_EQ(sideButtonsLocked(), 3) << "at index " << fx.Index();
        }
        ASSERT_TRUE(fx.FollowToIndex(target, 300.0f))
            << "stuck at " << fx.Index() << ", dialog '" << fx.Dialog() << "', hand '" << fx.Hand() << "'";
    }
    EXPECT_EQ(sideButtonsLocked(), 0);
    for (int milestone = 1; milestone <= 8; ++milestone)
        EXPECT_TRUE(HasEvent(fx, "prestige_0:ftue:tutorial_" + std::to_string(milestone))) << milestone;
    // Past the last step no step of it is shown, whoever asks for one (a side tutorial may follow).
    const std::string after = fx.Dialog();
    EXPECT_NE(after, fx.T().content.steps[Tutorial::kLastStep].dialog);
    fx.T().FindTutorial();
    EXPECT_EQ(fx.Dialog(), after);
    EXPECT_EQ(fx.Index(), Tutorial::kLastStep + 1);
    EXPECT_EQ(fx.data.GetInt(keys::kTutorialIndex), Tutorial::kLastStep + 1);
    EXPECT_FALSE(fx.Data().isMissionHide);
    EXPECT_TRUE(fx.T().hud.prestige->IsActiveInHierarchy());
    EXPECT_GE(fx.Data().currentFarmTrolly, 1);
    EXPECT_GE(fx.Data().viruradOdiData.farmData.seeder.purchased, 1);
}

// Each step that waits for the player shows what to tap.
TEST(MainTutorial, EveryWaitingStepShowsAHand) {
    struct Case {
        int index;
        const char* hand;
    };
    const Case cases[] = {{4, "farm"},          {5, "CollectorHireButton"},
                          {8, "VehicleButton"}, {9, "FarmTrollyPurchaseButton"},
                          {12, "bobbin_1"},     {13, "MachineIncomeButton"},
                          {15, "farm"},         {16, "SeederHireButton"},
                          {20, "farmTrolly_1"}};
    TutorialFixture fx;
    fx.BootTutorial();
    for (const Case& c : cases) {
        ASSERT_TRUE(fx.FollowToIndex(c.index, 300.0f)) << c.index;
        fx.Seconds(1.5f);  // the camera settles on the step's object
        EXPECT_EQ(fx.Hand(), c.hand) << "at index " << c.index;
    }
}

TEST(MainTutorial, ARestartAtTheMachineUpgradeStepResumesAtItsDialogWithItsGrant) {
    TutorialFixture fx;
    fx.BootTutorial();
    ASSERT_TRUE(fx.FollowToIndex(13));
    const double before = fx.Money().RealValue();
    fx.RestartTutorial();
    EXPECT_EQ(fx.Index(), 11);
    EXPECT_NEAR(fx.Money().RealValue(), before + 39.0, 0.01);
    EXPECT_NE(fx.Dialog().find("bobbin machine"), std::string::npos) << fx.Dialog();
    ASSERT_TRUE(fx.FollowToIndex(14));
}

TEST(MainTutorial, ARestartInTheCollectorStepReopensTheFarmScreenForHiring) {
    TutorialFixture fx;
    fx.BootTutorial();
    ASSERT_TRUE(fx.FollowToIndex(5));
    fx.RestartTutorial();
    EXPECT_EQ(fx.Index(), 5);
    FarmView& farm = *FindFarmScreenObjects(fx.Game())->farmView;
    EXPECT_TRUE(farm.IsOpen());
    EXPECT_TRUE(fx.T().IsCollectorTutorial());
    EXPECT_EQ(fx.Hand(), "CollectorHireButton");
    ASSERT_TRUE(fx.FollowToIndex(7));
}

// A saved index no step has (a damaged or edited save) loads as the tutorial done: the HUD and
// the world are free, as after the last step, and nothing waits for a step that never comes.
TEST(MainTutorial, ASavedIndexOutsideTheStepsLeavesTheHudFree) {
    for (const int saved : {-5, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(saved);
        TutorialFixture fx;
        fx.store.SetText(keys::kGameData, ToJson(GameData{}));
        fx.store.SetInt(keys::kTutorialIndex, saved);
        fx.BootTutorial();
        fx.Frames(2);
        Tutorial& t = fx.T();
        EXPECT_EQ(fx.Index(), TutorialProgress::kMainTutorialOver);
        for (Widget* w : {t.hud.machineShop, t.hud.statistics, t.hud.setting, t.hud.shop, t.hud.prestige}) {
            auto* button = dynamic_cast<Button*>(w);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->IsActiveInHierarchy() && button->IsInteractable()) << button->Name();
        }
        EXPECT_TRUE(t.farmCollider->collider->enabled);
        // The save writes the index as loaded.
        fx.Manager().SaveData();
        EXPECT_EQ(fx.data.GetInt(keys::kTutorialIndex, 0), TutorialProgress::kMainTutorialOver);
    }
}

TEST(MainTutorial, LockedHudButtonsAndTapAreasFollowTheStep) {
    TutorialFixture fx;
    fx.BootTutorial();
    Tutorial& t = fx.T();
    // The opening: most HUD buttons are hidden, the farm cannot be tapped yet.
    fx.Frames(2);
    EXPECT_FALSE(t.hud.shop->IsActiveSelf());
    EXPECT_FALSE(t.hud.prestige->IsActiveInHierarchy());
    EXPECT_FALSE(t.farmCollider->collider->enabled);
    ASSERT_TRUE(fx.FollowToIndex(4));
    EXPECT_TRUE(t.farmCollider->collider->enabled);
    // The farm screen is held open for hiring: its close control is locked and looks it.
    ASSERT_TRUE(fx.FollowToIndex(5));
    fx.Frames(2);
    auto* farmClose = fx.Game().ui->FindDescendantAs<Button>("FarmCloseButton");
    ASSERT_TRUE(farmClose && farmClose->IsActiveInHierarchy());
    EXPECT_FALSE(farmClose->IsInteractable());
    EXPECT_EQ(farmClose->DrawColor(), ui::kNotClickable);
    ASSERT_TRUE(fx.FollowToIndex(6));
    EXPECT_FALSE(t.hud.prestige->IsActiveInHierarchy());
    ASSERT_TRUE(fx.FollowToIndex(8));
    auto* shop = dynamic_cast<Button*>(t.hud.shop);
    auto* stats = dynamic_cast<Button*>(t.hud.statistics);
    EXPECT_TRUE(shop->IsActiveSelf() && shop->IsInteractable());
    EXPECT_EQ(shop->DrawColor(), shop->color);
    EXPECT_FALSE(stats->IsInteractable());
    EXPECT_EQ(stats->DrawColor(), ui::kNotClickable);
    // The mission box, shown since the bobbin machine's upgrades, is locked with the HUD.
    ASSERT_TRUE(fx.FollowToIndex(14));
    auto* goTo = fx.Game().ui->FindDescendantAs<Button>("MissionGoToButton");
    ASSERT_TRUE(goTo && goTo->IsActiveInHierarchy());
    EXPECT_FALSE(goTo->IsInteractable());
    EXPECT_EQ(goTo->DrawColor(), ui::kNotClickable);
    ASSERT_TRUE(fx.FollowToIndex(17));
    EXPECT_TRUE(goTo->IsInteractable());
}

// A tap on a tap area the tutorial has locked shows a padlock where the finger is, for a moment;
// once the step opens the area, a tap there shows none.
TEST(MainTutorial, ATapOnALockedTapAreaShowsAPadlock) {
    TutorialFixture fx;
    fx.BootTutorial();
    Tutorial& t = fx.T();
    TutorialView& view = fx.View();
    const auto tapFarm = [&] {
        const Node* farm = t.farmCollider;
        const Vec3 at = farm->collider ? farm->TransformPoint(farm->collider->center) : farm->Position();
        const Vec3 s = fx.Game().mainCamera->WorldToScreenPoint(at);
        const Vec2 p{s.x, s.y};
        fx.Game().input->PointerDown(0, p);
        fx.Game().input->PointerUp(0, p);
        return p;
    };
    fx.Frames(2);
    ASSERT_FALSE(t.farmCollider->collider->enabled);
    EXPECT_FALSE(view.IsLockedCueShown());
    const Vec2 tapped = tapFarm();
    fx.Frames(1);
    ASSERT_TRUE(view.IsLockedCueShown());
    const Vec2 shown = view.lockedCue->ScreenRect().Center();
    EXPECT_NEAR(shown.x, tapped.x, 2.0f);
    EXPECT_NEAR(shown.y, tapped.y, 2.0f);
    fx.Seconds(TutorialView::kLockedCueSeconds + 0.1f);
    EXPECT_FALSE(view.IsLockedCueShown());

    ASSERT_TRUE(fx.FollowToIndex(4));
    ASSERT_TRUE(t.farmCollider->collider->enabled);
    tapFarm();
    fx.Frames(1);
    EXPECT_FALSE(view.IsLockedCueShown());
}

// Waiting for the trolley's nap, a hint says so; it makes way for a panel the player opens.
TEST(MainTutorial, TheWaitForTheTrollysNapShowsAHint) {
    TutorialFixture fx;
    fx.BootTutorial();
    ASSERT_TRUE(fx.FollowToIndex(18));
    ASSERT_EQ(fx.Index(), 18);
    EXPECT_NE(fx.Dialog().find("Wait"), std::string::npos) << fx.Dialog();
    EXPECT_EQ(fx.Hand(), "");
    FarmView& farm = *FindFarmScreenObjects(fx.Game())->farmView;
    farm.Init();
    fx.Frames(2);
    EXPECT_EQ(fx.Dialog(), "");
    farm.Hide();
    fx.Seconds(0.5f);
    EXPECT_NE(fx.Dialog().find("Wait"), std::string::npos) << fx.Dialog();
    ASSERT_TRUE(fx.FollowToIndex(19));
}

// A dialog that says "Tap WORD" names what the player sees: the label of the control its hand points
// at (or, with no hand on a control, of a HUD control), in any case.
TEST(MainTutorial, EveryTapInADialogNamesALabelOnScreen) {
    TutorialFixture fx;
    fx.BootTutorial();
    auto upper = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    auto labels = [&](const Widget& w) {
        std::set<std::string> out;
        for (const Text* t : w.DescendantsOfType<Text>()) out.insert(upper(t->text));
        if (const auto* t = dynamic_cast<const Text*>(&w)) out.insert(upper(t->text));
        return out;
    };
    const TutorialContent& c = fx.T().content;
    int named = 0;
    for (const auto* list : {&c.steps, &c.packagingTutorial, &c.managerTutorial, &c.orderTutorial,
                             &c.vipTickets, &c.prestigeTutorial, &c.loomMachinePurchaseTutorial})
        for (const TutorialStepContent& step : *list) {
            const std::size_t at = step.dialog.find("Tap ");
            if (at == std::string::npos) continue;
            // The word in capitals after "Tap " (a lower-case word describes a thing of the world).
            std::string word;
            for (std::size_t i = at + 4; i < step.dialog.size(); ++i) {
                const char ch = step.dialog[i];
                if (!std::isupper(static_cast<unsigned char>(ch))) break;
                word += ch;
            }
            if (word.size() < 2) continue;
            ++named;
            const bool onControl = !step.hand.empty() && step.hand.rfind("world:", 0) != 0;
            std::set<std::string> seen;
            if (onControl) {
                const Widget* target = fx.Game().ui->FindDescendant(step.hand);
                ASSERT_NE(target, nullptr) << step.hand;
                seen = labels(*target);
            } else {
                for (const Button* b : fx.Game().gameplayView->DescendantsOfType<Button>())
                    seen.merge(labels(*b));
            }
            EXPECT_TRUE(seen.count(word)) << "'" << step.dialog << "' names " << word << ", not shown on "
                                          << (onControl ? step.hand : std::string("any HUD control"));
        }
    EXPECT_GT(named, 3);
}

// The sheen that sweeps across a dialog is drawn inside it, wherever it is on its way, however short
// the dialog is.
TEST(MainTutorial, TheDialogsSheenStaysInsideTheDialog) {
    TutorialFixture fx;
    fx.BootTutorial();
    TutorialView& view = fx.View();
    Widget* sheen = view.dialogHolder->FindChild("TutorialHighlighter");
    ASSERT_NE(sheen, nullptr);
    for (const char* text : {"Tap the farm.",
                             "A much longer dialog, of the kind that explains a step to a "
                             "new player in three or four lines of words."}) {
        SCOPED_TRACE(text);
        view.ShowDialog(text, "");
        int drawn = 0;
        for (int frame = 0; frame < 120; ++frame) {
            fx.Frames(1);
            fx.follower->PrepareScreen();
            if (!sheen->IsActiveInHierarchy()) continue;
            // What is drawn of it: its rect cut to every clipping widget around it.
            Rect r = sheen->ScreenRect();
            for (const Widget* a = sheen->Parent(); a; a = a->Parent()) {
                if (!a->clipChildren) continue;
                const Rect c = a->ScreenRect();
                const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
                const float x1 = std::min(r.Right(), c.Right()), y1 = std::min(r.Bottom(), c.Bottom());
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            const Rect d = view.dialogHolder->ScreenRect();
            ++drawn;
            EXPECT_TRUE(r.x >= d.x - 0.5f && r.y >= d.y - 0.5f && r.Right() <= d.Right() + 0.5f &&
                        r.Bottom() <= d.Bottom() + 0.5f)
                << "frame " << frame << ": the sheen reaches " << r.x << ", " << r.y << " to " << r.Right()
                << ", " << r.Bottom() << " past the dialog " << d.x << ", " << d.y << " to " << d.Right()
                << ", " << d.Bottom();
            if (HasFailure()) break;
        }
        EXPECT_GT(drawn, 0);
    }
}

// Wherever a dialog shows, from the welcome to the first loom, it covers no HUD control that can be
// pressed and not the control its step's hand points at, in every window shape: portrait phones from 9:16 to
// 9:21, a 3:4 tablet and a 16:9 desktop window.
TEST(MainTutorial, TheDialogCoversNoControlItsStepNeeds) {
    const Vec2 shapes[] = {
        {720.0f, 1280.0f}, {720.0f, 1520.0f}, {1080.0f, 2520.0f}, {768.0f, 1024.0f}, {1280.0f, 720.0f}};
    for (const Vec2 shape : shapes) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        TutorialFixture fx;
        fx.BootTutorial(shape);
        std::set<std::string> reported;
        int dialogsSeen = 0;
        auto check = [&] {
            if (fx.Dialog().empty()) return;
            ++dialogsSeen;
            fx.follower->PrepareScreen();
            const Rect dialog = fx.View().dialogHolder->ScreenRect();
            std::vector<const Widget*> needed;
            // The HUD's controls (those its layout table places, and the buttons inside them).
            const HudLayout& hud = *fx.Game().hudLayout;
            for (const Button* b : fx.Game().gameplayView->DescendantsOfType<Button>()) {
                const bool onHud = hud.Names(b->Name()) || (b->Parent() && hud.Names(b->Parent()->Name()));
                if (onHud && b->IsActiveInHierarchy() && b->IsInteractable() && b->EffectiveAlpha() > 0.0f)
                    needed.push_back(b);
            }
            if (const auto hand = fx.Game().tutorialGuides->ShownHand(); hand && hand->widget)
                needed.push_back(hand->widget);
            for (const Widget* w : needed) {
                const Rect r = w->ScreenRect();
                const bool overlap =
                    dialog.x + dialog.width > r.x + 0.5f && r.x + r.width > dialog.x + 0.5f &&
                    dialog.y + dialog.height > r.y + 0.5f && r.y + r.height > dialog.y + 0.5f;
                if (overlap && reported.insert(w->Name() + "|" + fx.Dialog()).second)
                    ADD_FAILURE() << "the dialog '" << fx.Dialog() << "' covers " << w->Name();
            }
        };
        const TutorialProgress& p = fx.Db().tutorialProgress;
        int frame = 0;
        EXPECT_TRUE(fx.FollowUntil(600.0f,
                                   [&] {
                                       if (frame++ % 10 == 0) check();
                                       return fx.Index() > Tutorial::kLastStep &&
                                              p.loomMachinePurchaseTutorial.tutorialStatus ==
                                                  TutorialStatus::Completed;
                                   }))
            << "stuck at " << fx.Index();
        EXPECT_GT(dialogsSeen, 0);
    }
}

}  // namespace
}  // namespace lw::test
