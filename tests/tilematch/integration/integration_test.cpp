// Opening the tile-match mini-game from the factory's HUD, winning, giving up and the level table,
// in the real game scene driven at 1/60 s frames.
#include <filesystem>
#include <fstream>

#include "QivoMatchFixture.h"
#include "core/GameplayView.h"
#include "tilematch/LevelProgress.h"

namespace lw::test {
namespace {

TEST(QivoMatchIntegration, WinningLevelOneAndGoingHomeGivesTheFactoryItsHudBurstMusicAndLevelTwo) {
    QivoMatchFixture f;
    f.withTutorial = true;  // a new game, its first dialog up
    f.Boot();
    f.Music().Play();
    const int stopsBefore = f.Music().stopCount;
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_FALSE(f.View().IsActiveSelf()) << "the factory HUD is hidden while the puzzle is open";
    EXPECT_FALSE(f.Named("TutorialView")->IsActiveSelf()) << "and the factory tutorial's dialog with it";
    EXPECT_EQ(f.Music().stopCount, stopsBefore + 1);
    EXPECT_FALSE(f.Music().IsPlaying());
    EXPECT_FALSE(f.Game().input->IsWorldInputEnabled()) << "taps do not reach the factory behind";
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 1);

    ASSERT_TRUE(f.PlayUntilEnd(true));
    ASSERT_NE(f.Controller().WinScreen(), nullptr) << "level 1 is won by following the hand";
    EXPECT_EQ(f.Data().qivoMatchLevelNumber, 2);
    f.Seconds(2.1f);  // the win screen takes no input for 2 s
    const int playsBefore = f.Music().playCount;
    f.TapWidget("HomeButton");
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(f.View().IsActiveSelf());
    EXPECT_TRUE(f.Named("TutorialView")->IsActiveSelf());
    EXPECT_TRUE(f.log.Contains("Inside Particles")) << "the reward burst plays";
    EXPECT_EQ(f.Music().playCount, playsBefore + 1);
    EXPECT_TRUE(f.Music().IsPlaying());
    EXPECT_TRUE(f.Game().input->IsWorldInputEnabled());
    EXPECT_NE(f.Named("QivoMatch_Integration"), nullptr) << "the root object goes 1 s after the close";
    f.Seconds(1.1f);
    EXPECT_EQ(f.Named("QivoMatch_Integration"), nullptr);

    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 2) << "built anew, at the next level";
    EXPECT_EQ(f.Named("GameWinScreen"), nullptr);
}

TEST(QivoMatchIntegration, GivingUpAfterRunningOutOfSpaceLeavesTheLevelAndCountsTheFailure) {
    QivoMatchFixture f;
    f.Boot();
    LevelProgress(f.data.Store()).SetCurrentLevel(5);
    f.Music().Play();
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    ASSERT_TRUE(f.PlayUntilEnd(false));
    ASSERT_NE(f.Controller().OutOfSpaceScreen(), nullptr);
    EXPECT_EQ(LevelProgress(f.data.Store()).GetNumberOfTimeUserFailedOnLevel(5), 1);
    f.Seconds(2.1f);
    f.TapWidget("GiveUpButton");
    f.Frames(2);
    const int playsBefore = f.Music().playCount;
    f.TapWidget("HomeButton");
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(f.View().IsActiveSelf());
    EXPECT_FALSE(f.log.Contains("Inside Particles")) << "no burst without a win";
    EXPECT_EQ(f.Music().playCount, playsBefore) << "the factory music stays off after a give-up";
    EXPECT_EQ(LevelProgress(f.data.Store()).GetCurrentLevel(), 5);
    EXPECT_EQ(LevelProgress(f.data.Store()).GetNumberOfTimeUserFailedOnLevel(5), 1);
    EXPECT_TRUE(f.Game().ui->IsInputEnabled());
    EXPECT_TRUE(f.Game().input->IsWorldInputEnabled());
}

TEST(QivoMatchIntegration, AChangedLevelTableRowTakesEffectAtTheNextOpening) {
    QivoMatchFixture f;
    f.Boot();
    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Controller().gameCompleteData.uniqueLevelId, 1);
    f.Manager().HideQivoMatch();
    f.Seconds(1.2f);

    // The same table with level 3 moved to the front.
    QivoMatchObjects* objects = FindQivoMatchObjects(f.Game());
    const auto folder = std::filesystem::temp_directory_path() / "lw-qivo-table-test";
    std::filesystem::create_directories(folder);
    std::ifstream in(objects->folder / "QivoGameLevels.csv");
    std::ofstream out(folder / "QivoGameLevels.csv");
    std::string line;
    while (std::getline(in, line))
        out << (line.rfind("3,3,", 0) == 0 ? "3,0," + line.substr(4) : line) << "\n";
    out.close();
    objects->folder = folder;

    f.OpenFromHud();
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_EQ(f.Controller().gameCompleteData.levelNumberSequence, 1);
    EXPECT_EQ(f.Controller().gameCompleteData.uniqueLevelId, 3);
    std::filesystem::remove_all(folder);
}

TEST(QivoMatchIntegration, TheWinScreensVideoGivesFiveOfEachBoosterOnlyWhenWatchedToTheEnd) {
    QivoMatchFixture f;
    f.services.ads.SetRewardedVideoAvailable(true);
    f.Boot();
    f.OpenFromHud();
    ASSERT_TRUE(f.PlayUntilEnd(true));
    QivoGameController& c = f.Controller();
    const int undo = c.GetUndo(), remove = c.GetRemoveCardBoost(), shuffle = c.GetShuffle();
    f.Seconds(2.1f);
    f.TapWidget("VideoButton");
    f.Frames(2);
    ASSERT_TRUE(f.services.ads.IsShowingRewardedVideo());
    EXPECT_NE(f.Open(), nullptr) << "nothing is paid before the video has been watched";
    f.services.ads.FinishRewardedVideo(true);
    f.Frames(2);
    EXPECT_EQ(f.Open(), nullptr) << "and then the win screen is left as with home";
    EXPECT_TRUE(f.log.Contains("Inside Particles"));
    EXPECT_EQ(f.data.GetInt("UNDO", 0), undo + 5);
    EXPECT_EQ(f.data.GetInt("REMOVE_CARD", 0), remove + 5);
    EXPECT_EQ(f.data.GetInt("SHUFFLE", 0), shuffle + 5);
}

}  // namespace
}  // namespace lw::test
