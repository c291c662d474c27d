/*
 * Steps the start of the game frame by frame, from the loading bar to the gameplay screen. The
 * loading tests tick a Runtime by hand and call Update after each tick, with ManualLoader standing
 * in for the real scene load so that its progress can be chosen. The last test runs the whole
 * GameHost and checks how far the start has come after given numbers of frames.
 */
#include <gtest/gtest.h>

#include "content/LoadingScene.h"
#include "core/GameInit.h"
#include "core/InitManager.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIManager.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"

namespace lw {
namespace {

using test::GameFixture;

// A loader whose progress the test sets.
struct ManualLoader : ISceneLoader {
    // Null until the first request. The loading code gets a pointer to const, while the test sets
    // the progress through this one.
    std::shared_ptr<SceneLoadOperation> op;
    int requests = 0;
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int) override {
        ++requests;
        op = std::make_shared<SceneLoadOperation>();
        return op;
    }
};

TEST(LoadingScene, BarGrowsSlowlyBeforeTheLoadThenFollowsTheProgress) {
    Runtime rt;
    ManualLoader loader;
    Image fill("fill");
    Text percent("percent");
    Text version("version");
    InitManager init(rt, loader, "1.2.3");
    init.loadingFill = &fill;
    init.percentageText = &percent;
    init.versionText = &version;

    // Must exist before Start, or the start message would be missed.
    LogCapture log;
    rt.Tick(0.5f);
    init.Start();
    init.Update();
    EXPECT_EQ(version.text, "v-1.2.3");
    EXPECT_TRUE(log.Contains("Game Start"));
    EXPECT_EQ(loader.requests, 0);  // waits one frame first
    EXPECT_FLOAT_EQ(init.Fill(), 0.5f * 0.001f);

    rt.Tick(1.0f / 60.0f);
    init.Update();
    // An assertion that ends the test, because op is still null if no load was requested.
    ASSERT_EQ(loader.requests, 1);
    loader.op->progress = 0.25f;
    rt.Tick(1.0f / 60.0f);
    init.Update();
    EXPECT_FLOAT_EQ(init.Fill(), 0.25f);
    EXPECT_EQ(percent.text, "25%");
    // The fill never goes back and stops at 0.8.
    loader.op->progress = 0.1f;
    rt.Tick(1.0f / 60.0f);
    init.Update();
    EXPECT_FLOAT_EQ(init.Fill(), 0.25f);
    loader.op->progress = 0.95f;
    rt.Tick(1.0f / 60.0f);
    init.Update();
    EXPECT_FLOAT_EQ(init.Fill(), 0.8f);
    // Only the fill stops at 0.8; the text goes on following the progress.
    EXPECT_EQ(percent.text, "95%");
}

TEST(LoadingScene, FillBeforeTheLoadIsCappedAt04) {
    Runtime rt;
    ManualLoader loader;
    GameInit init(rt, loader);
    init.Start();
    for (int i = 0; i < 5; ++i) {
        // Five ticks of 100 seconds at the 0.001 per second of the test above would give 0.5, so
        // the cap must hold it at 0.4. The long time also shows that seconds alone do not start
        // the load.
        rt.Tick(100.0f);
        init.Update();
    }
    EXPECT_FALSE(init.LoadStarted());
    EXPECT_FLOAT_EQ(init.Fill(), 0.4f);
    // Six frames and one second before the load starts.
    rt.Tick(1.0f);
    init.Update();
    rt.Tick(1.0f);
    init.Update();
    EXPECT_TRUE(init.LoadStarted());
}

TEST(LoadingScene, PercentRoundsHalfToEven) {
    const struct {
        float progress;
        // Eighths are exact in binary, so 12.5 and 37.5 are true ties: they go to the even 12 and
        // 38, where rounding half up would give 13.
        const char* text;
    } cases[] = {{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.0f, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(InitManager::PercentText(c.progress), c.text) << c.progress;
}

TEST(GameStart, StepsWriteDefaultsBuildTheRegistryAndShowTheGameplayScreen) {
    GameFixture f;
    f.host = std::make_unique<GameHost>(f.data, f.services.View(), lw::test::TestSceneConfig(), "t");
    int frames = 0;
    // The frame limit turns a load that never finishes into a failure instead of a hang.
    while (!f.host->Game() && frames < 60) {
        f.host->Frame(GameFixture::kFrame);
        ++frames;
    }
    ASSERT_NE(f.host->Game(), nullptr) << "the loading scene loads the game scene";
    EXPECT_FALSE(f.View().IsScreenActive());
    f.Frames(1);
    EXPECT_TRUE(f.data.HasKey("Sound"));
    // Six frames have now run since the game scene appeared.
    f.Frames(5);
    EXPECT_TRUE(f.View().IsScreenActive());
    EXPECT_EQ(f.Game().uiManager->GetScreen<GameplayView>(), &f.View());
    f.Frames(3);
    EXPECT_GT(f.Game().gameStart->CurrentStep(), 7);
    // The new game is logged in a line a maintainer reads, not as the whole saved record.
    EXPECT_TRUE(f.log.Contains("New Data - a new game at prestige 0"));
    for (const char* key : {"snakeController", "isWaterScene", "m_value", "cottonPlantDatas"})
        EXPECT_FALSE(f.log.Contains(key)) << key;
}

}  // namespace
}  // namespace lw
