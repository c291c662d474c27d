#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

#include "app/AppFixture.h"
#include "app/ScriptRunner.h"
#include "core/GameplayView.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"

namespace lw::test {
namespace {

TEST(ScriptParse, ReadsEveryCommandWithLineNumbersPastCommentsAndBlanks) {
    const auto commands = ScriptRunner::Parse(
        "# a play-through\n"
        "tap 10 20\n"
        "\n"
        "drag 1 2 3 4 0.5   # a pan\n"
        "wheel 5 6 -2\n"
        "pinch 7 8 1.5 0.25\n"
        "key escape\n"
        "tap-node Loom 1\n"
        "tap-widget MoneyText\n"
        "hold-widget Upgrade Button 1.5\n"
        "wait 2\n"
        "screenshot out/a b.png\n"
        "dump-state s.json\n"
        "quit\n",
        "s.txt", true);
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].op, ScriptOp::Tap);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{10, 20}));
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].numbers, (std::vector<float>{1, 2, 3, 4, 0.5f}));
    EXPECT_EQ(commands[2].numbers, (std::vector<float>{5, 6, -2}));
    EXPECT_EQ(commands[5].text, "Loom 1");  // names may hold spaces
    EXPECT_EQ(commands[7].op, ScriptOp::HoldWidget);
    EXPECT_EQ(commands[7].text, "Upgrade Button");
    EXPECT_EQ(commands[7].numbers, (std::vector<float>{1.5f}));
    EXPECT_EQ(commands[9].text, "out/a b.png");
    EXPECT_EQ(commands[11].op, ScriptOp::Quit);
}

TEST(ScriptParse, RepeatBlocksArePlayedTheirCountNestedOrNot) {
    const auto commands = ScriptRunner::Parse(
        "wait 1\n"
        "repeat 2\n"
        "  tap-widget-if-shown WakeButton\n"
        "  repeat 3\n"
        "    tap-node-if-shown Mill/Sign\n"
        "  end\n"
        "end\n"
        "quit\n",
        "s.txt", false);
    std::vector<ScriptOp> ops;
    std::vector<int> lines;
    for (const ScriptCommand& c : commands) {
        ops.push_back(c.op);
        lines.push_back(c.line);
    }
    using O = ScriptOp;
    EXPECT_EQ(ops, (std::vector<O>{O::Wait, O::TapWidgetIfShown, O::TapNodeIfShown, O::TapNodeIfShown,
                                   O::TapNodeIfShown, O::TapWidgetIfShown, O::TapNodeIfShown,
                                   O::TapNodeIfShown, O::TapNodeIfShown, O::Quit}));
    // Each copy keeps the line it was written on, for error messages.
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 5, 5, 3, 5, 5, 5, 8}));
}

TEST(ScriptParse, RejectsBadLinesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"tap 1\n", "s.txt:1: wrong number of arguments (usage: tap X Y)"},
        {"tap 1 2 3\n", "s.txt:1: wrong number of arguments"},
        {"tap 1 y\n", "s.txt:1: 'y' is not a number"},
        {"wait 1s\n", "s.txt:1: '1s' is not a number"},
        {"wait -1\n", "s.txt:1: a duration cannot be negative"},
        {"drag 0 0 1 1 -0.1\n", "s.txt:1: a duration cannot be negative"},
        {"pinch 1 1 0 1\n", "s.txt:1: the scale must be above 0"},
        {"key enter\n", "s.txt:1: unknown key 'enter'"},
        {"tap-widget\n", "s.txt:1: wrong number of arguments"},
        {"hold-widget 2\n", "s.txt:1: wrong number of arguments"},
        {"quit now\n", "s.txt:1: wrong number of arguments"},
        {"# fine\nscreenshot a.png\n", "s.txt:2: screenshot needs a window"},
        {"wait-widget A -1\n", "s.txt:1: a duration cannot be negative"},
        {"repeat 0\nwait 1\nend\n", "s.txt:1: repeat needs a whole count of at least 1"},
        {"repeat 2.5\nend\n", "s.txt:1: repeat needs a whole count"},
        {"wait 1\nend\n", "s.txt:2: end without repeat"},
        {"repeat 2\nwait 1\n", "s.txt:1: repeat without end"},
        {"repeat 2\nend now\n", "s.txt:2: end takes no arguments"},
    };
    for (const Case& c : cases) {
        try {
            ScriptRunner::Parse(c.text, "s.txt", false);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptRunner, WaitsInGameTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 4.0f}) {
        AppFixture app(false, scale);
        app.Boot();
        const long long before = app.session->StepCount();
        app.Script("wait 1\nquit\n");
        int frames = 0;
        for (; !app.session->WantsQuit() && frames < 200; ++frames) app.session->Advance(1.0f / 60.0f);
        // One game second is 60 steps of 1/60 s either way, played in 60 / scale frames.
        EXPECT_NEAR(static_cast<double>(app.session->StepCount() - before), 60.0, 1.0) << "scale " << scale;
        EXPECT_NEAR(frames, 60.0f / scale, 2.0f) << "scale " << scale;
    }
}

TEST(ScriptRunner, TapNodeHitsTheObjectsColliderThroughTheCamera) {
    AppFixture app;
    GameScene& game = app.Boot();
    // A box on the ground under an open spot of the screen (no widget there), wherever the camera is.
    app.session->Advance(4.0f);
    const Vec2 spot{360.0f, 760.0f};
    ASSERT_EQ(game.input->WidgetAt(spot), nullptr);
    const Ray ray = game.mainCamera->ScreenPointToRay(spot);
    ASSERT_LT(ray.direction.y, 0.0f);
    Node* target = game.world->CreateNode("Target");
    target->SetLocalPosition(ray.PointAt((0.5f - ray.origin.y) / ray.direction.y));
    target->collider = Collider{};
    WorldRecorder world;
    game.input->AddWorldInput(&world);

    app.Script("tap-node Target\n");
    app.RunScript();
    game.input->RemoveWorldInput(&world);

    ASSERT_EQ(world.calls, (std::vector<std::string>{"down", "up"}));
    const std::optional<RaycastHit> hit =
        game.world->Pick(game.mainCamera->ScreenPointToRay(world.positions[0]));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, target);

    // Behind a control it cannot be tapped: tap-node stops, tap-node-if-shown goes on.
    auto* cover = game.ui->AddChild<Button>("Cover");
    cover->SetAnchorPoint({0.5f, 0.0f}, {300.0f, 300.0f});
    cover->anchoredPosition = {0.0f, 1280.0f - spot.y};
    ASSERT_EQ(game.input->WidgetAt(spot), cover);
    app.Script("tap-node-if-shown Target\ntap-node Target\n");
    app.RunScript();
    ASSERT_TRUE(app.session->ScriptFailure());
    EXPECT_NE(app.session->ScriptFailure()->find(":2: world object 'Target' is behind 'Cover'"),
              std::string::npos)
        << *app.session->ScriptFailure();
}

TEST(ScriptRunner, DragMovesAcrossItsDurationAndPinchMultipliesToItsScale) {
    AppFixture app;
    GameScene& game = app.Boot();
    WorldRecorder world;
    game.input->AddWorldInput(&world);
    app.Script("drag 100 600 300 600 0.5\npinch 360 640 2 0.25\n");
    const long long start = app.session->StepCount();
    app.RunScript();
    game.input->RemoveWorldInput(&world);

    EXPECT_EQ(world.calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(world.positions.front(), Vec2(100, 600));
    EXPECT_EQ(world.positions.back(), Vec2(300, 600));
    EXPECT_GT(world.positions.size(), 25u);  // moved on every step of the half second
    const float product = std::accumulate(world.pinchScales.begin(), world.pinchScales.end(), 1.0f,
                                          [](float a, float b) { return a * b; });
    EXPECT_NEAR(product, 2.0f, 1e-3f);
    EXPECT_NEAR(static_cast<double>(app.session->StepCount() - start), 45.0, 2.0);
}

TEST(ScriptRunner, TapWidgetClicksAButtonAndHoldKeepsItPressed) {
    AppFixture app;
    GameScene& game = app.Boot();
    auto* button = game.ui->AddChild<Button>("TestButton");
    button->SetAnchorPoint({0.3f, 0.4f}, {200.0f, 100.0f});
    int clicks = 0;
    bool pressedDuringHold = false;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    app.Script("tap-widget TestButton\nhold-widget TestButton 0.5\n");
    for (int i = 0; i < 30; ++i) {
        app.session->Advance(1.0f / 60.0f);
        pressedDuringHold = pressedDuringHold || (clicks == 1 && button->IsPressed());
    }
    app.RunScript();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(pressedDuringHold);
}

TEST(ScriptRunner, WaitWidgetEndsWhenTheButtonIsReadyAndIfShownTapsSkipWhatIsHidden) {
    AppFixture app;
    GameScene& game = app.Boot();
    auto* button = game.ui->AddChild<Button>("LateButton");
    button->SetAnchorPoint({0.3f, 0.4f}, {200.0f, 100.0f});
    button->SetInteractable(false);
    auto* hidden = game.ui->AddChild<Button>("HiddenButton");
    hidden->SetActive(false);
    int clicks = 0;
    int hiddenClicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    Subscription h = hidden->onClick.Subscribe([&] { ++hiddenClicks; });
    app.Script(
        "tap-widget-if-shown HiddenButton\ntap-node-if-shown NoSuchNode\nwait-widget LateButton 5\n"
        "tap-widget-if-shown LateButton\n");
    for (int i = 0; i < 60; ++i) app.session->Advance(1.0f / 60.0f);
    EXPECT_FALSE(app.session->Script()->Finished()) << "went on before the button was ready";
    button->SetInteractable(true);
    app.RunScript();
    EXPECT_FALSE(app.session->ScriptFailure());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
}

TEST(ScriptRunner, WaitsAfterAScreenshotUntilTheFrameIsDrawn) {
    AppFixture app;
    GameScene& game = app.Boot();
    WorldRecorder world;
    game.input->AddWorldInput(&world);
    std::vector<std::string> shots;
    ScriptRunner runner(ScriptRunner::Parse("screenshot a.png\ntap 360 700\n", "s.txt", true), "s.txt",
                        app.session->Host(), app.session->Input(),
                        [&](const std::string& p) { shots.push_back(p); });
    runner.Step(1.0f / 60.0f);
    runner.Step(1.0f / 60.0f);  // more game steps of the same frame: the tap must not be in the picture
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    EXPECT_TRUE(world.calls.empty());
    runner.FrameDrawn();
    runner.Step(1.0f / 60.0f);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down"}));
    game.input->RemoveWorldInput(&world);
}

TEST(ScriptRunner, MissingNamesStopTheScriptWithFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
        bool boot;
    };
    const Case cases[] = {
        {"wait 0.1\ntap-widget Nowhere\n", ":2: no widget named 'Nowhere'", true},
        {"tap-widget HiddenOne\n", ":1: widget 'HiddenOne' is not shown", true},
        {"tap-node Nothing\n", ":1: no world object named 'Nothing'", true},
        {"tap-node Ground\n", ":1: no world to tap: the game scene is not loaded yet", false},
        {"dump-state /nonexistent-dir/x.json\n", ":1: cannot write '/nonexistent-dir/x.json'", true},
        {"wait-widget HiddenOne 0.5\n", ":1: 'HiddenOne' was not shown and ready within 0.5 s", true},
    };
    for (const Case& c : cases) {
        AppFixture app;
        if (c.boot) {
            GameScene& game = app.Boot();
            game.ui->AddChild<Button>("HiddenOne")->SetActive(false);
        }
        app.Script(c.script);
        app.RunScript();
        ASSERT_TRUE(app.session->ScriptFailure()) << c.script;
        EXPECT_NE(app.session->ScriptFailure()->find(app.path + c.message), std::string::npos)
            << *app.session->ScriptFailure();
        EXPECT_TRUE(app.session->WantsQuit());
    }
}

TEST(ScriptRunner, DumpStateWritesBalancesAndTheGameRecord) {
    AppFixture app;
    GameScene& game = app.Boot();
    game.gameplayView->ResetBalances();
    game.gameplayView->AddIncome(IdleCurrency(1500.0));
    const std::string out = ::testing::TempDir() + "/state.json";
    app.Script("dump-state " + out + "\n");
    app.RunScript();
    std::ifstream in(out);
    const auto state = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(state["money"], game.gameplayView->income().ToString());
    EXPECT_EQ(state["gems"], game.gameplayView->gem().ToString());
    EXPECT_EQ(state["bizCoins"], "0");
    EXPECT_DOUBLE_EQ(state["gameData"]["userMoney"]["m_value"].get<double>(), 0.15);
    EXPECT_EQ(state["gameData"]["userMoney"]["m_exp"], 4);
}

}  // namespace
}  // namespace lw::test
