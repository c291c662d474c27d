// The store-income lesson: once the main tutorial is over, the first money waiting on a machine's
// stack gets the hand on its amount tag with a line. It locks nothing, makes way for any screen or
// other lesson and comes back, ends for good once that money is collected, and never shows during
// the main tutorial or to a player who has collected before.
#include <gtest/gtest.h>

#include <string>

#include "content/MillBuilder.h"
#include "core/MachineDataTest.h"
#include "core/PrefKeys.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "production/BobbinMachineManager.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "tutorial/StoreIncomeLesson.h"
#include "tutorial/TutorialFixture.h"

namespace lw::test {
namespace store_income_lesson_test {

constexpr const char* kTag = "StoreIncomeTag_bobbin_1";

// A game at `index` of the main tutorial (past it by default), the visitor's lesson done, and the
// camera's glide to its start view over.
void Boot(TutorialFixture& fx, int index = Tutorial::kLastStep + 1, int collectedBefore = 0) {
    fx.data.SetInt(keys::kTutorialIndex, index);
    fx.data.SetString(keys::kVipTickets, R"({"managerTutorialIndex":4,"tutorialStatus":3})");
    fx.BootTutorial();
    fx.Data().bobbin_1_cashCollectCount = collectedBefore;
    fx.Seconds(3.5f);
}

// Game time on the player's screen (720 x 1280), as the lesson sees it every frame.
void Wait(TutorialFixture& fx, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
        fx.follower->PrepareScreen();
        fx.Frames(1);
    }
}

// One finished cycle of the first bobbin machine.
void Earn(TutorialFixture& fx) { FindMillObjects(fx.Game())->bobbinMachines[0]->income.UpdateIncome(); }

MachineDataTest& Bobbin(TutorialFixture& fx) { return *fx.Data().FindMachine("bobbin_1"); }
TutorialStatus Status(TutorialFixture& fx) {
    return fx.Db().tutorialProgress.storeIncomeTutorialData.tutorialStatus;
}

TEST(StoreIncomeLesson, TheFirstWaitingMoneyGetsAHandThatLocksNothingAndItsCollectionEndsTheLesson) {
    TutorialFixture fx;
    Boot(fx);
    ASSERT_NE(FindTutorialObjects(fx.Game())->storeIncomeLesson, nullptr);
    EXPECT_EQ(fx.Hand(), "");
    Earn(fx);
    Wait(fx, 1.0f);
    EXPECT_EQ(fx.Hand(), "") << "the money waits a moment first";
    Wait(fx, StoreIncomeLesson::kWaitSeconds);
    EXPECT_EQ(fx.Hand(), kTag);
    EXPECT_NE(fx.Dialog().find("Tap the money"), std::string::npos) << fx.Dialog();
    EXPECT_EQ(Status(fx), TutorialStatus::Started);
    // Nothing is locked while it shows: the HUD's buttons and the farm stay open to the player.
    Tutorial& t = fx.T();
    for (Widget* w : {t.hud.machineShop, t.hud.statistics, t.hud.setting, t.hud.shop}) {
        auto* button = dynamic_cast<Button*>(w);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsActiveInHierarchy() && button->IsInteractable()) << button->Name();
    }
    EXPECT_TRUE(t.farmCollider->collider->enabled);

    // The player taps where the hand shows: the money comes in, and the lesson is over.
    const IdleCurrency waiting = Bobbin(fx).storeIncome;
    const IdleCurrency money = fx.Money();
    fx.TapShown();
    EXPECT_EQ(fx.Money(), money + waiting);
    EXPECT_EQ(Bobbin(fx).storeIncome.Sign(), 0);
    EXPECT_EQ(fx.Hand(), "");
    EXPECT_EQ(fx.Dialog(), "");
    EXPECT_EQ(Status(fx), TutorialStatus::Completed);
    Earn(fx);
    Wait(fx, 2.0f * StoreIncomeLesson::kWaitSeconds);
    EXPECT_EQ(fx.Hand(), "") << "taught once";

    // Its record is saved with the game: after a restart it stays over.
    fx.Manager().SaveData();
    fx.RestartTutorial();
    Wait(fx, 3.5f);
    EXPECT_EQ(Status(fx), TutorialStatus::Completed);
    Earn(fx);
    Wait(fx, 2.0f * StoreIncomeLesson::kWaitSeconds);
    EXPECT_EQ(fx.Hand(), "");
}

TEST(StoreIncomeLesson, ItMakesWayForAScreenOrAnotherLessonAndComesBack) {
    TutorialFixture fx;
    Boot(fx);
    Earn(fx);
    Wait(fx, StoreIncomeLesson::kWaitSeconds + 0.5f);
    ASSERT_EQ(fx.Hand(), kTag);

    fx.T().openFarmScreen();
    Wait(fx, 0.5f);
    EXPECT_NE(fx.Hand(), kTag);
    EXPECT_EQ(fx.Dialog(), "");
    fx.T().closeFarmScreen();
    Wait(fx, 1.0f);
    EXPECT_EQ(fx.Hand(), "") << "it waits its moment again";
    Wait(fx, StoreIncomeLesson::kWaitSeconds);
    EXPECT_EQ(fx.Hand(), kTag);
    EXPECT_EQ(Status(fx), TutorialStatus::Started);

    // A side lesson that starts takes the view; this one leaves it alone and waits.
    FindMillObjects(fx.Game())->packagingWorker->SetSleeping();
    Wait(fx, 0.5f);
    EXPECT_NE(fx.Dialog().find("packer"), std::string::npos) << fx.Dialog();
    EXPECT_NE(fx.Hand(), kTag);
    Wait(fx, 2.0f * StoreIncomeLesson::kWaitSeconds);
    EXPECT_NE(fx.Dialog().find("packer"), std::string::npos) << fx.Dialog();
    EXPECT_EQ(Status(fx), TutorialStatus::Started);
}

TEST(StoreIncomeLesson, NeverDuringTheMainTutorialNorForAPlayerWhoHasCollected) {
    struct Case {
        const char* what;
        int index, collectedBefore;
        TutorialStatus after;
    };
    const Case cases[] = {
        {"the main tutorial waits for the trolley's nap", 18, 0, TutorialStatus::notReadyForStart},
        {"a player who has collected by a tap", Tutorial::kLastStep + 1, 3, TutorialStatus::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialFixture fx;
        Boot(fx, c.index, c.collectedBefore);
        Earn(fx);
        Wait(fx, 2.0f * StoreIncomeLesson::kWaitSeconds);
        EXPECT_NE(fx.Hand(), kTag);
        EXPECT_EQ(fx.Dialog().find("Tap the money"), std::string::npos) << fx.Dialog();
        EXPECT_EQ(Status(fx), c.after);
    }
}

}  // namespace store_income_lesson_test
}  // namespace lw::test
