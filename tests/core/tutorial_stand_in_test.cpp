// Without a tutorial the game stands in for it: a new game at the first mill starts with the
// opening's grants and the main tutorial counts as done, so its gated purchases are offered.
#include <gtest/gtest.h>

#include "content/TutorialStandIn.h"
#include "core/PrefKeys.h"
#include "support/GameFixture.h"

namespace lw::test {
namespace {

TEST(TutorialStandIn, NewGameStartsWithTheOpeningGrantAndTheTutorialDone) {
    GameFixture f;
    f.tutorialStandIn = true;
    f.Boot();
    EXPECT_EQ(f.View().income(), TutorialStandIn::kOpeningGrant);
    EXPECT_EQ(f.Db().tutorialProgress.tutorialIndex, TutorialStandIn::kMainTutorialDone);
    EXPECT_FALSE(f.Data().isMissionHide);

    // A restart loads the game: no second grant, the index stays.
    f.View().AddIncome(IdleCurrency(11));
    f.Restart();
    EXPECT_EQ(f.View().income(), TutorialStandIn::kOpeningGrant + IdleCurrency(11));
    EXPECT_EQ(f.Db().tutorialProgress.tutorialIndex, TutorialStandIn::kMainTutorialDone);
}

TEST(TutorialStandIn, ASavedGameInTheMiddleOfTheTutorialMovesPastIt) {
    GameFixture f;
    f.tutorialStandIn = true;
    f.Boot();
    f.Db().tutorialProgress.tutorialIndex = 5;
    f.Restart();  // saved at 5 on quit, loaded with no tutorial to show step 5
    EXPECT_EQ(f.Db().tutorialProgress.tutorialIndex, TutorialStandIn::kMainTutorialDone);
}

TEST(TutorialStandIn, AGameAfterAPrestigeGetsOnlyItsMillsMoney) {
    GameFixture f;
    f.tutorialStandIn = true;
    f.data.SetInt(keys::kPrestigeIndex, 1);
    f.Boot();
    EXPECT_EQ(f.View().income(), f.Db().prestigeData.prestigeDetails.at(1).prestigeRewardedIncome);
}

}  // namespace
}  // namespace lw::test
