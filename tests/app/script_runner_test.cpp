/*
 * Checks the script player from text to effect: script text is read into statements, a runner
 * plays them step by step through the session's input, and the tests watch the clicks, world
 * events, step counts and state dumps that come out. Reading tests need no app; the others build
 * an AppFixture, and most boot the game scene first because names are looked up in it. Time is
 * counted in steps of 1/60 s, so durations in a script turn into exact or nearly exact step
 * counts. Errors surface in two ways: reading or loading throws ScriptError, while a failure
 * during play is kept as the session's ScriptFailure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "app/AppFixture.h"
#include "app/ScriptRunner.h"
#include "core/GameplayView.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRoot.h"

namespace lw::test {
namespace {

// The name "s.txt" opens no file; it is only the prefix expected in error messages. With
// `screenshots` false, a screenshot line is refused at reading time, as it would be without a
// window.
std::vector<ScriptStatement> Read(std::string_view text, bool screenshots = false) {
    return ScriptReader::ReadAll(text, ScriptCommandTable::Standard(), "s.txt", {screenshots});
}

// The standard commands and "note TEXT", which records what it was given and takes no time.
struct NoteTable {
    // The handler added here captures `this`, so a NoteTable must stay where it was built: the
    // table of a copy would still write its notes into the original.
    NoteTable() {
        table = ScriptCommandTable::Standard();
        table.Add({"note",
                   "note TEXT",
                   0,
                   true,
                   {},
                   [this](ScriptContext&, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                       notes.push_back(c.text + "@" + std::to_string(c.line));
                       // No activity means the command is already over, so the runner can go on to
                       // the next one within the same step.
                       return nullptr;
                   }});
    }
    ScriptCommandTable table;
    std::vector<std::string> notes;
};

TEST(ScriptRead, ReadsEveryCommandWithLineNumbersPastCommentsAndBlanks) {
    const auto statements = Read(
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
        "wait 2\r\n"
        "screenshot out/a b.png\n"
        "dump-state s.json\n"
        "quit\n",
        true);
    ASSERT_EQ(statements.size(), 12u);
    std::vector<ScriptCommand> c;
    for (const ScriptStatement& s : statements) c.push_back(s.command);
    EXPECT_EQ(c[0].name, "tap");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].numbers, (std::vector<double>{10, 20}));
    EXPECT_EQ(c[1].line, 4);
    // The five numbers also show that the comment after the command is cut off before the
    // arguments are counted.
    EXPECT_EQ(c[1].numbers, (std::vector<double>{1, 2, 3, 4, 0.5}));
    EXPECT_EQ(c[2].numbers, (std::vector<double>{5, 6, -2}));
    EXPECT_EQ(c[5].text, "Loom 1");  // names may hold spaces
    // For hold-widget the last word is the duration and everything before it is the name, so
    // "Upgrade Button 1.5" splits into "Upgrade Button" and 1.5.
    EXPECT_EQ(c[7].name, "hold-widget");
    EXPECT_EQ(c[7].text, "Upgrade Button");
    EXPECT_EQ(c[7].numbers, (std::vector<double>{1.5}));
    EXPECT_EQ(c[8].numbers, (std::vector<double>{2}));  // a Windows line end is a blank
    EXPECT_EQ(c[9].text, "out/a b.png");
    EXPECT_EQ(c[11].name, "quit");
}

// Every case has to fail while the text is being read, before any command could play.
TEST(ScriptRead, RejectsBadLinesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages are matched as parts of the full error, so some stop before the usage text or
    // the limits. An unclosed repeat is reported at the line that opened it, not at the last line
    // of the script.
    const Case cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"tap 1\n", "s.txt:1: wrong number of arguments (usage: tap X Y)"},
        {"tap 1 2 3\n", "s.txt:1: wrong number of arguments"},
        {"tap 1 y\n", "s.txt:1: 'y' is not a number"},
        {"wait 1s\n", "s.txt:1: '1s' is not a number"},
        {"wait 1e999\n", "s.txt:1: '1e999' is not a number"},
        {"wait -1\n", "s.txt:1: a duration cannot be negative"},
        {"drag 0 0 1 1 -0.1\n", "s.txt:1: a duration cannot be negative"},
        {"pinch 1 1 0 1\n", "s.txt:1: the scale must be above 0"},
        {"key enter\n", "s.txt:1: unknown key 'enter'"},
        {"tap-widget\n", "s.txt:1: wrong number of arguments"},
        {"hold-widget 2\n", "s.txt:1: wrong number of arguments"},
        {"quit now\n", "s.txt:1: wrong number of arguments"},
        {"# fine\nscreenshot a.png\n", "s.txt:2: screenshot needs a window"},
        {"wait-widget A -1\n", "s.txt:1: a duration cannot be negative"},
        {"wait-widget A 1e10\n", "s.txt:1: a duration may be at most 1000000 seconds"},
        {"wait 1000001\n", "s.txt:1: a duration may be at most 1000000 seconds"},
        {"hold-widget A 1e300\n", "s.txt:1: a duration may be at most"},
        {"resize 720.5 1280\n", "s.txt:1: a side is a whole number of pixels from 64 to 8192"},
        {"resize 720 0\n", "s.txt:1: a side is a whole number of pixels"},
        {"repeat 0\nwait 1\nend\n", "s.txt:1: repeat needs a whole count of at least 1"},
        {"repeat 2.5\nend\n", "s.txt:1: repeat needs a whole count"},
        {"repeat 99999999999999999999\nend\n", "s.txt:1: repeat needs a whole count"},
        {"wait 1\nend\n", "s.txt:2: end without repeat"},
        {"repeat 2\nwait 1\n", "s.txt:1: repeat without end"},
        {"repeat 2\nend now\n", "s.txt:2: end takes no arguments"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.text);
            // Reached only when Read did not throw, which is the failure this loop looks for. The
            // case's text is printed because the loop has no other label.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptRunner, PlaysRepeatBlocksFromOneCopyInOrderNestedOrNot) {
    AppFixture app;
    NoteTable t;
    ScriptSetup setup;
    setup.table = &t.table;
    const auto statements = ScriptReader::ReadAll(
        "note start\n"
        "repeat 2\n"
        "  note a\n"
        "  repeat 3\n"
        "    note b\n"
        "  end\n"
        "  repeat 5\n"
        "    repeat 7\n"  // nothing to play: dropped with the block around it
        "    end\n"
        "  end\n"
        "end\n"
        "note done\n",
        t.table, "s.txt", {});
    // The setup holds a pointer to the table, so `t` has to live as long as the runner.
    ScriptRunner runner(statements, "s.txt", app.session->Host(), app.session->Input(), setup);
    // One step is enough for the whole script because notes take no time: start, twice one "a" and
    // three "b", then done, ten notes in all.
    runner.Step(1.0 / 60.0);
    // Each copy keeps the line it was written on, for error messages.
    EXPECT_EQ(t.notes, (std::vector<std::string>{"start@1", "a@3", "b@5", "b@5", "b@5", "a@3", "b@5", "b@5",
                                                 "b@5", "done@12"}));
    EXPECT_TRUE(runner.Finished());
    // The statements are the first note, the outer block and the last note.
    ASSERT_EQ(statements.size(), 3u);
    // The two entries are "note a" and the "repeat 3" block. The "repeat 5" block is gone, since
    // all it held was an empty block.
    EXPECT_EQ(statements[1].block->body.size(), 2u);  // one copy of the body, however large the count
}

// The two counts multiply to 4e18 plays, so unrolling the blocks, or playing until they are done,
// would never finish.
TEST(ScriptRunner, AHugeRepeatCountCostsNoMemoryAndLetsEachStepEnd) {
    AppFixture app;
    NoteTable t;
    ScriptSetup setup;
    setup.table = &t.table;
    ScriptRunner runner(ScriptReader::ReadAll("repeat 2000000000\nrepeat 2000000000\nnote x\nend\nend\n",
                                              t.table, "s.txt", {}),
                        "s.txt", app.session->Host(), app.session->Input(), setup);
    for (int i = 0; i < 3; ++i) runner.Step(1.0 / 60.0);
    // Commands that take no time are played at most so many a step; the rest go on in the next.
    EXPECT_EQ(t.notes.size(), 3u * ScriptRunner::kMaxInstantPerStep);
    // Still unfinished after three full steps: reaching the limit puts the rest off and does not
    // drop it.
    EXPECT_FALSE(runner.Finished());
}

TEST(ScriptRunner, AWaitOfDaysEnds) {
    AppFixture app;
    // 524,300 s: past 2^19 s a float clock stops growing by 1/60 s steps and the wait never ends.
    ScriptRunner runner(Read("wait 524300\nquit\n"), "s.txt", app.session->Host(), app.session->Input());
    // This makes 31,458,000 steps, counted in 64 bits like the loop variable.
    const long long steps = 524300LL * 60;
    long long i = 0;
    // The bound of ten extra steps turns a wait that never ends into a failed check and not a
    // hanging test.
    for (; i < steps + 10 && !runner.QuitRequested(); ++i) runner.Step(1.0f / 60.0f);
    EXPECT_TRUE(runner.QuitRequested());
    // As a float, 1/60 is about 5e-8 too large in proportion. Over this many steps that adds up to
    // roughly 1.6 steps, which fits within the tolerance of 2.
    EXPECT_NEAR(static_cast<double>(i), static_cast<double>(steps), 2.0);
}

TEST(ScriptRunner, RefusesAFolderOrAMissingFileWithAMessage) {
    AppFixture app;
    const std::string dir = ::testing::TempDir() + "/script_folder";
    // This also succeeds if the folder is left from an earlier run. The missing file is looked for
    // inside it, so only the file itself is absent.
    std::filesystem::create_directories(dir);
    struct Case {
        std::string path, message;
    };
    for (const Case& c : {Case{dir, dir + ": is a folder, not a script file"},
                          Case{dir + "/none.txt", dir + "/none.txt: cannot open the script: No such file"}}) {
        try {
            // Loading throws straight to the caller, unlike errors met while playing, which the
            // session stores.
            app.session->LoadScript(c.path);
            ADD_FAILURE() << "accepted " << c.path;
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
        // The cap of 200 frames ends the loop if quit never comes; the slower case needs about 60.
        for (; !app.session->WantsQuit() && frames < 200; ++frames) app.session->Advance(1.0f / 60.0f);
        // One game second is 60 steps of 1/60 s either way, played in 60 / scale frames.
        EXPECT_NEAR(static_cast<double>(app.session->StepCount() - before), 60.0, 1.0) << "scale " << scale;
        // At scale 4 each frame plays four steps, so the same 60 steps take about 15 frames.
        EXPECT_NEAR(frames, 60.0f / scale, 2.0f) << "scale " << scale;
    }
}

// A pipe standing in for standard input.
struct Pipe {
    // `fds[0]` is the reading end handed to the script and `fds[1]` the end the test writes to.
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        Close();
        ::close(fds[0]);
    }
    void Write(const std::string& text) {
        // ASSERT returns from Write only, not from the calling test. The strings used are far
        // smaller than a pipe's buffer, so each is expected to go in whole.
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Once the writing end is closed, the reader gets the end of the input after whatever is still
    // in the pipe. The -1 makes a second call do nothing, so the destructor cannot close a
    // descriptor number that has since been given to something else.
    void Close() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST(ScriptRunner, StandardInputIsPlayedAsItArrivesAndTheGameWaitsForEachLine) {
    AppFixture app;
    app.Boot();
    Pipe pipe;
    std::ostringstream out;
    ScriptSetup setup;
    setup.stateOut = &out;
    // The test writes and plays on one thread, so a read that blocked on the empty pipe would
    // never return.
    setup.waitForInput = false;  // as in the window
    app.session->UseScript(
        std::make_unique<ScriptRunner>(std::make_unique<ScriptLineSource>(pipe.fds[0], false), "stdin",
                                       app.session->Host(), app.session->Input(), setup));
    // Frames are advanced a fixed number of times and not until the script is over, because a
    // script that waits for its next line holds the step count still.
    auto advance = [&](int frames) {
        for (int i = 0; i < frames; ++i) app.session->Advance(1.0f / 60.0f);
    };
    const long long start = app.session->StepCount();
    advance(10);
    EXPECT_EQ(app.session->StepCount(), start) << "the game went on without the next line";

    pipe.Write("wait 0.5\ndump-");  // a line in two writes
    advance(40);
    // Forty frames pass but only 30 steps are played; the other ten find just the unfinished
    // "dump-".
    EXPECT_EQ(app.session->StepCount() - start, 30) << "half a second, then the game waits again";
    EXPECT_EQ(out.str(), "");
    // The first bytes complete the command to "dump-state -", which writes to `stateOut`. The dump
    // takes no game time and the block is still open, so the step count must stay at 30.
    pipe.Write("state -\nrepeat 2\nwait 0.25\n");  // a block plays once its end has arrived
    advance(40);
    EXPECT_EQ(app.session->StepCount() - start, 30);
    const auto state = nlohmann::json::parse(out.str());
    // The first line break is also the last character, so the dump is exactly one line and a
    // reader can split the output by lines.
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line a dump";
    EXPECT_EQ(state["money"], app.session->Host().Game()->gameplayView->income().ToString());
    pipe.Write("end\n");
    advance(40);
    // Two rounds of 0.25 s add 30 steps to the 30 already played.
    EXPECT_EQ(app.session->StepCount() - start, 60);
    // Having nothing left to play is not the end: more lines may come while the pipe is open.
    EXPECT_FALSE(app.session->Script()->Finished());
    pipe.Close();  // the end of the input ends the script
    advance(1);
    EXPECT_TRUE(app.session->Script()->Finished());
    EXPECT_FALSE(app.session->ScriptFailure());
}

TEST(ScriptRunner, ABadLineOnStandardInputStopsTheScriptWithItsLine) {
    AppFixture app;
    app.Boot();
    Pipe pipe;
    app.session->UseScript(
        std::make_unique<ScriptRunner>(std::make_unique<ScriptLineSource>(pipe.fds[0], false), "stdin",
                                       app.session->Host(), app.session->Input()));
    pipe.Write("wait 0.1\nrepeat 2\n");
    pipe.Close();
    app.RunScript();
    ASSERT_TRUE(app.session->ScriptFailure());
    EXPECT_NE(app.session->ScriptFailure()->find("stdin:2: repeat without end"), std::string::npos)
        << *app.session->ScriptFailure();
}

TEST(ScriptRunner, TapNodeHitsTheObjectsColliderThroughTheCamera) {
    AppFixture app;
    GameScene& game = app.Boot();
    // A box on the ground under an open spot of the screen (no widget there), wherever the camera is.
    app.session->Advance(4.0f);
    const Vec2 spot{360.0f, 760.0f};
    // A widget at this spot would take the tap before the world, so the test checks its own
    // starting point.
    ASSERT_EQ(game.input->WidgetAt(spot), nullptr);
    const Ray ray = game.mainCamera->ScreenPointToRay(spot);
    // The ray must head downwards, or the division below gives a point behind the camera or none
    // at all.
    ASSERT_LT(ray.direction.y, 0.0f);
    Node* target = game.world->CreateNode("Target");
    // Solves for the distance at which the ray reaches height 0.5. From height 10.5 with a
    // downward slope of -0.5 it is (0.5 - 10.5) / -0.5 = 20.
    target->SetLocalPosition(ray.PointAt((0.5f - ray.origin.y) / ray.direction.y));
    target->collider = Collider{};
    WorldRecorder world;
    // The input is given the address of a local recorder, so it is removed again before the
    // recorder goes out of scope.
    game.input->AddWorldInput(&world);

    app.Script("tap-node Target\n");
    app.RunScript();
    game.input->RemoveWorldInput(&world);

    ASSERT_EQ(world.calls, (std::vector<std::string>{"down", "up"}));
    // Casts a new ray through the recorded press position, which proves that the tap landed on the
    // target and not merely somewhere in the world.
    const std::optional<RaycastHit> hit =
        game.world->Pick(game.mainCamera->ScreenPointToRay(world.positions[0]));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, target);

    // Behind a control it cannot be tapped: tap-node stops, tap-node-if-shown goes on.
    auto* cover = game.ui->AddChild<Button>("Cover");
    cover->SetAnchorPoint({0.5f, 0.0f}, {300.0f, 300.0f});
    // Anchored positions count upwards from the bottom edge while screen positions count downwards
    // from the top: 1280 - 760 puts the centre 520 above the bottom.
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

    // "drag" is listed once although the pointer moves on many steps; the movement itself is in
    // `positions`. The pinch adds no entry here and shows only in `pinchScales`.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(world.positions.front(), Vec2(100, 600));
    EXPECT_EQ(world.positions.back(), Vec2(300, 600));
    EXPECT_GT(world.positions.size(), 25u);  // moved on every step of the half second
    // Each recorded scale is a factor on top of the one before, so they are multiplied and not
    // added: 1.25 followed by 1.6 would make 2.
    const float product = std::accumulate(world.pinchScales.begin(), world.pinchScales.end(), 1.0f,
                                          [](float a, float b) { return a * b; });
    EXPECT_NEAR(product, 2.0f, 1e-3f);
    // Half a second of drag and a quarter of pinch, played one after the other, make 0.75 s or 45
    // steps.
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
        // One click means the tap is already over, so a press seen now belongs to the hold and not
        // to the tap.
        pressedDuringHold = pressedDuringHold || (clicks == 1 && button->IsPressed());
    }
    app.RunScript();
    // The tap gives one click and the release at the end of the hold gives the other.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(pressedDuringHold);
}

TEST(ScriptRunner, ControlsAPlayerCannotReachAreRefusedWithTheScriptLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\ntap-widget Above\n", ":2: widget 'Above' is off screen (its centre is at 360, -50"},
        {"hold-widget Above 1\n", ":1: widget 'Above' is off screen"},
        {"tap-widget Covered\n", ":1: widget 'Covered' is behind 'Cover'"},
        {"wait-widget Covered 0.5\n",
         ":1: 'Covered' was not shown and ready within 0.5 s (widget 'Covered' is behind 'Cover')"},
        {"wait-widget Above 0.5\n",
         ":1: 'Above' was not shown and ready within 0.5 s (widget 'Above' is off screen"},
    };
    for (const Case& c : cases) {
        AppFixture app;
        GameScene& game = app.Boot();
        auto* above = game.ui->AddChild<Button>("Above");  // its centre 50 px above the top edge
        above->SetAnchorPoint({0.5f, 1.0f}, {200.0f, 100.0f});
        above->anchoredPosition = {0.0f, 50.0f};
        auto* covered = game.ui->AddChild<Button>("Covered");
        covered->SetAnchorPoint({0.5f, 0.5f}, {200.0f, 100.0f});
        // Added after "Covered" and larger than it, this panel lies on top and hides it
        // completely. It is no button, so covering does not depend on being clickable.
        game.ui->AddChild<Panel>("Cover")->SetAnchorPoint({0.5f, 0.5f}, {300.0f, 300.0f});
        int clicks = 0;
        Subscription s1 = above->onClick.Subscribe([&] { ++clicks; });
        Subscription s2 = covered->onClick.Subscribe([&] { ++clicks; });
        app.Script(c.script);
        app.RunScript();
        ASSERT_TRUE(app.session->ScriptFailure()) << c.script;
        EXPECT_NE(app.session->ScriptFailure()->find(app.path + c.message), std::string::npos)
            << *app.session->ScriptFailure();
        // Refusing must happen before any press is sent; an error after the click would be too
        // late.
        EXPECT_EQ(clicks, 0);
    }
}

TEST(ScriptRunner, WaitWidgetWaitsUntilTheControlIsReadyAndIfShownTapsSkipWhatCannotBeTapped) {
    AppFixture app;
    GameScene& game = app.Boot();
    auto* button = game.ui->AddChild<Button>("LateButton");
    button->SetAnchorPoint({0.3f, 0.4f}, {200.0f, 100.0f});
    button->SetInteractable(false);
    auto* cover = game.ui->AddChild<Panel>("Cover");
    cover->SetAnchorPoint({0.3f, 0.4f}, {300.0f, 300.0f});
    auto* hidden = game.ui->AddChild<Button>("HiddenButton");
    hidden->SetActive(false);
    int clicks = 0;
    int hiddenClicks = 0;
    Subscription s = button->onClick.Subscribe([&] { ++clicks; });
    Subscription h = hidden->onClick.Subscribe([&] { ++hiddenClicks; });
    // The first three commands find a hidden widget, a missing node and a button not ready yet,
    // and each is skipped. Only the last line is meant to click.
    app.Script(
        "tap-widget-if-shown HiddenButton\ntap-node-if-shown NoSuchNode\ntap-widget-if-shown LateButton\n"
        "wait-widget LateButton 5\ntap-widget-if-shown LateButton\n");
    for (int i = 0; i < 60; ++i) app.session->Advance(1.0f / 60.0f);
    // The button can now be used but is still under the panel. Both waits together take 2 s of the
    // 5 s allowed, so the time limit does not interfere.
    button->SetInteractable(true);
    for (int i = 0; i < 60; ++i) app.session->Advance(1.0f / 60.0f);
    EXPECT_FALSE(app.session->Script()->Finished()) << "went on while the button was covered";
    EXPECT_EQ(clicks, 0);
    cover->SetActive(false);
    app.RunScript();
    EXPECT_FALSE(app.session->ScriptFailure());
    // Exactly one click shows that the earlier if-shown tap was dropped and not saved up for
    // later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
}

TEST(ScriptRunner, WaitsAfterAScreenshotUntilTheFrameIsDrawn) {
    AppFixture app;
    GameScene& game = app.Boot();
    WorldRecorder world;
    game.input->AddWorldInput(&world);
    std::vector<std::string> shots;
    ScriptSetup setup;
    setup.screenshot = [&](const std::string& p) { shots.push_back(p); };
    // This runner is not given to the session, so it moves only when the test steps it and the
    // test decides when a frame counts as drawn.
    ScriptRunner runner(Read("screenshot a.png\ntap 360 700\n", true), "s.txt", app.session->Host(),
                        app.session->Input(), setup);
    runner.Step(1.0f / 60.0f);
    runner.Step(1.0f / 60.0f);  // more game steps of the same frame: the tap must not be in the picture
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png"}));
    EXPECT_TRUE(world.calls.empty());
    runner.FrameDrawn();
    runner.Step(1.0f / 60.0f);
    // Only the press has arrived after one step; the release belongs to a later one.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down"}));
    game.input->RemoveWorldInput(&world);
}

TEST(ScriptRunner, MissingNamesStopTheScriptWithFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
        bool boot;
    };
    // `boot` is false where the script must fail because there is no game scene at all, which has
    // its own message apart from a name that is not found.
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
            // The widget exists but is inactive, which separates "is not shown" from "no widget
            // named".
            game.ui->AddChild<Button>("HiddenOne")->SetActive(false);
        }
        app.Script(c.script);
        app.RunScript();
        ASSERT_TRUE(app.session->ScriptFailure()) << c.script;
        EXPECT_NE(app.session->ScriptFailure()->find(app.path + c.message), std::string::npos)
            << *app.session->ScriptFailure();
        // A failed script also ends the run, so an unattended session does not play on without its
        // script.
        EXPECT_TRUE(app.session->WantsQuit());
    }
}

TEST(ScriptRunner, DumpStateWritesBalancesAndTheGameRecordAndTheSectionsSubsystemsAdd) {
    AppFixture app;
    GameScene& game = app.Boot();
    // Clears the starting balance so that the sums below depend only on the 1500 added next.
    game.gameplayView->ResetBalances();
    game.gameplayView->AddIncome(IdleCurrency(1500.0));
    ScriptCommandTable table = ScriptCommandTable::Standard();
    bool open = false;
    // The section is asked anew for each dump and reads `open` by reference. Returning nullopt
    // leaves its key out completely, so a dump does not show it as null.
    table.AddStateSection({"puzzle", [&](ScriptContext&) -> std::optional<nlohmann::ordered_json> {
                               if (!open) return std::nullopt;
                               return nlohmann::ordered_json{{"open", true}};
                           }});
    ScriptSetup setup;
    setup.table = &table;
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::string out = ::testing::TempDir() + "/state_" + std::to_string(::getpid()) + ".json";
    app.session->UseScript(
        std::make_unique<ScriptRunner>(ScriptReader::ReadAll("dump-state " + out + "\n", table, "s.txt", {}),
                                       "s.txt", app.session->Host(), app.session->Input(), setup));
    app.RunScript();
    std::ifstream in(out);
    const auto state = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(state["money"], game.gameplayView->income().ToString());
    EXPECT_EQ(state["gems"], game.gameplayView->gem().ToString());
    EXPECT_EQ(state["bizCoins"], "0");
    // The record keeps money as a fraction and a power of ten: 1500 is 0.15 times 10 to the 4th.
    EXPECT_DOUBLE_EQ(state["gameData"]["userMoney"]["m_value"].get<double>(), 0.15);
    EXPECT_EQ(state["gameData"]["userMoney"]["m_exp"], 4);
    EXPECT_FALSE(state.contains("puzzle"));
    open = true;
    // Asks for the state directly, without a script or a file, using the same table with the
    // section now open.
    ScriptContext context(app.session->Host(), app.session->Input(), table, "s.txt", {}, std::cout);
    EXPECT_EQ(context.State()["puzzle"]["open"], true);
}

}  // namespace
}  // namespace lw::test
