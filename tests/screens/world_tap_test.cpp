/*
 * Puts one tappable object under the centre of the view and checks what a tap on it sets off:
 * which screen opens or which worker wakes, in what order, and what happens to the camera, the
 * current machine and the analytics. The world button manager's callbacks are replaced by ones
 * that note their name in a list, while the machine screen really opens. Some tests call the
 * object's pointer handler directly to test the dispatch alone. Others send fingers through the
 * input, where taps have to be told from drags and pinches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "screens/ClickOnObject.h"
#include "screens/MachineView.h"
#include "screens/ScreenFixture.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

// The game with one tappable object under the centre of the view, every dispatch target recorded.
class WorldTaps : public ::testing::Test, public test::ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        Seconds(3.5f);  // past the camera's start-up glide
        // The factory's own tap targets stand elsewhere in these tests: only ours is pickable.
        DisableColliders(*Game().world->Root());
        // Taken after the camera has come to rest, as the same screen point would meet another
        // spot on the ground during the glide.
        centre = GroundUnder({360.0f, 640.0f});
        node = Game().world->CreateNode("Tappable");
        node->SetPosition(centre);
        // The collider is added after the others were switched off, so this one stays enabled.
        node->collider = Collider{};
        node->collider->halfExtents = {1.5f, 1.0f, 1.5f};
        target = &Objects().AddTapTarget(*node, Machines::Boobin, "bobbin_1");
        Record();
    }

    static void DisableColliders(Node& node) {
        // Switches off the whole tree below the node. Colliders are optional, and nodes without
        // one are still descended into.
        if (node.collider) node.collider->enabled = false;
        for (const auto& child : node.Children()) DisableColliders(*child);
    }

    Vec3 GroundUnder(Vec2 screen) {
        Ray r = Game().mainCamera->ScreenPointToRay(screen);
        // Solves origin.y + t * direction.y = 0 for the ground at height 0: from height 10 with a
        // downward part of -0.5, t is 20. The ray must not be level, or this divides by zero.
        return r.PointAt(-r.origin.y / r.direction.y);
    }

    void Record() {
        // No callback here reaches a real screen. The ones that answer a question read the
        // fixture's flags at the time of the call, so a test can change them after SetUp.
        WorldTapTargets& t = Objects().worldButtonManager->targets;
        t.setMachineScreenIndices = [this](const ClickOnObject&) { calls.push_back("indices"); };
        t.openVehicleScreen = [this](int tab) { calls.push_back("vehicle(" + std::to_string(tab) + ")"); };
        t.isTrollySleeping = [this] { return trollySleeping; };
        t.awakeFarmTrollies = [this] { calls.push_back("wakeTrollies"); };
        t.isPackagingWorkerAwake = [this] { return packagingAwake; };
        t.awakePackagingWorker = [this] { calls.push_back("wakePackaging"); };
        t.updatePackagingTutorialStep = [this] { calls.push_back("packagingTutorial"); };
        t.hideFarmArrow = [this] { calls.push_back("farmArrow"); };
        t.openFarmScreen = [this] { calls.push_back("farmScreen"); };
        t.openManagerList = [this] { calls.push_back("managerList"); };
        t.openVipOffer = [this] { calls.push_back("vip"); };
        t.openStatistics = [this] { calls.push_back("statistics"); };
        t.openManagerPanel = [this](ManagerType type, const ClickOnObject&) {
            calls.push_back("managerPanel(" + std::to_string(static_cast<int>(type)) + ")");
        };
        t.hideTutorialDialogs = [this] { calls.push_back("tutorialDialogs"); };
        t.isCollectorHireTutorialRunning = [this] { return hireTutorial; };
    }

    MachineView& View() { return *Objects().worldButtonManager->machineView; }
    // The calls, led by "machineScreen" while the machine screen is open.
    std::string Calls() {
        // The machine screen has no callback, so its open state stands in for one. It is always
        // put first, which means its order relative to the recorded calls is not tested.
        std::string s = View().IsOpen() ? "machineScreen" : "";
        for (const auto& c : calls) s += (s.empty() ? "" : ",") + c;
        return s;
    }

    Vec3 centre{0.0f};
    Node* node = nullptr;
    ClickOnObject* target = nullptr;
    std::vector<std::string> calls;
    bool trollySleeping = false;
    bool packagingAwake = true;
    bool hireTutorial = false;
};

// One object is relabelled for each case, so anything a tap leaves behind has to be reset at the
// top of the loop.
TEST_F(WorldTaps, DispatchesEveryKind) {
    const struct {
        Machines kind;
        const char* id;
        bool sleeping;          // farm trolleys asleep / packaging worker asleep
        bool countdownStarted;  // the packaging worker's first sleep countdown
        const char* calls;
        const char* event;  // analytics design event, "" for none
    } cases[] = {
        {Machines::Boobin, "bobbin_1", false, false, "machineScreen,indices", ""},
        {Machines::Loom, "loom_2", false, false, "machineScreen,indices", ""},
        {Machines::Coloring, "", false, false, "machineScreen,indices", ""},
        {Machines::Embroidery, "", false, false, "machineScreen,indices", ""},
        {Machines::CottonBundleWorker, "", false, false, "vehicle(0),indices", ""},
        {Machines::CottonBundleWorker, "", true, false, "wakeTrollies,indices",
         "prestige_0:forklift_awake:farm:1"},
        {Machines::FectoryCottonBundleStorageWorker, "", false, false, "vehicle(1),indices", ""},
        {Machines::Farm, "", false, false, "farmArrow,farmScreen,indices", ""},
        {Machines::PackagingWorker, "", true, false, "vehicle(5),indices", ""},
        {Machines::PackagingWorker, "", false, true, "vehicle(5),indices", ""},
        {Machines::PackagingWorker, "", true, true, "wakePackaging,indices",
         "prestige_0:forklift_awake:packaging_worker:1"},
        {Machines::ManagerArea, "", false, false, "managerList,indices", ""},
        {Machines::ForkLiftBobbineStorageWorker, "", false, false, "vehicle(2),indices", ""},
        {Machines::ForkLiftLoomWorker, "", false, false, "vehicle(3),indices", ""},
        {Machines::ForkLiftWhiteClothWorker, "", false, false, "vehicle(4),indices", ""},
        {Machines::VIPInvestor, "", false, false, "vip,indices", ""},
        {Machines::StatisitcsArea, "", false, false, "statistics,indices", ""},
    };
    GameData& gd = Data();
    for (const auto& k : cases) {
        const std::string label = WorldButtonManager::MachinesName(k.kind);
        calls.clear();
        services.analytics.designEvents.clear();
        // The events end with the awake count, so the counters go back to zero for each waking to
        // report ":1".
        gd.farmForkliftAwakeCount = gd.packagingWorkerAwakeCount = 0;
        trollySleeping = k.sleeping;
        // The two questions are put the opposite way round, one asking for asleep and one for
        // awake, so a single column drives both.
        packagingAwake = !k.sleeping;
        // The packaging worker is woken only if he sleeps and his countdown has started. Each
        // condition alone opens tab 5, as the table's three packaging rows show.
        gd.isPackagingWorkerStartSleepCountDownFirstTime = k.countdownStarted;
        target->machines = k.kind;
        target->stringId = k.id;
        // Starts away from the focus zoom, so that the 20 checked below can only come from this
        // tap.
        CameraCtl().zoomValue = 25.0f;

        target->OnPointerUp(nullptr);  // a tap made by code needs no press

        EXPECT_EQ(Calls(), k.calls) << label;
        if (*k.event)
            EXPECT_EQ(services.analytics.designEvents, std::vector<std::string>{k.event}) << label;
        else
            EXPECT_TRUE(services.analytics.designEvents.empty()) << label;
        // Every kind but a manager figure also focuses the camera on the object.
        EXPECT_FLOAT_EQ(CameraCtl().zoomValue, 20.0f) << label;
        EXPECT_NEAR(CameraCtl().range.x, centre.x, 1e-3f) << label;
        EXPECT_NEAR(CameraCtl().range.y, centre.z, 1e-3f) << label;
        MachineDataTest* current = Objects().worldButtonManager->currentCleaningMachine;
        // A case with an id must find the machine with that id, and one without must clear the
        // machine left by the case before.
        if (*k.id) {
            ASSERT_NE(current, nullptr) << label;
            EXPECT_EQ(current->machineId, k.id);
        } else {
            EXPECT_EQ(current, nullptr) << label << ": any tap replaces the current machine";
        }
        // Closed, with time to finish, because an open machine screen would put "machineScreen" in
        // front of the next case's calls.
        if (View().IsOpen()) {
            View().Hide();
            Seconds(0.6f);
        }
    }
    // The selected kind stays at the last tap that named a machine, loom_2, even though the later
    // taps cleared the current machine.
    EXPECT_EQ(Objects().worldButtonManager->selectedMachine, Machines::Loom);
}

TEST_F(WorldTaps, WakingThePackagingWorkerMovesAStartedPackagingTutorialToStepOne) {
    auto& tutorial = Db().tutorialProgress.packagingTutorialData;
    tutorial.tutorialStatus = TutorialStatus::Started;
    // Needed together with the sleeping flag, as otherwise the tap would open the vehicle screen
    // and leave the tutorial alone.
    Data().isPackagingWorkerStartSleepCountDownFirstTime = true;
    packagingAwake = false;
    target->machines = Machines::PackagingWorker;
    target->OnPointerUp(nullptr);
    // The tutorial step comes before the waking, and this string fixes that order.
    EXPECT_EQ(Calls(), "packagingTutorial,wakePackaging,indices");
    EXPECT_EQ(tutorial.managerTutorialIndex, 1);
    EXPECT_EQ(Data().packagingWorkerAwakeCount, 1);
}

TEST_F(WorldTaps, AManagerFigureOpensOnlyItsPanel) {
    // A loom is tapped first so that there is a current machine and a camera position to lose.
    // With nothing selected, the checks below could not tell keeping from clearing.
    target->machines = Machines::Loom;
    target->stringId = "loom_1";
    target->OnPointerUp(nullptr);
    View().Hide();
    Seconds(0.6f);
    MachineDataTest* selected = Objects().worldButtonManager->currentCleaningMachine;
    const Vec2 range = CameraCtl().range;
    CameraCtl().zoomValue = 25.0f;
    calls.clear();

    // With no machine kind set, the manager type decides. Types 0 and 1 open their panels and type
    // 2 opens nothing.
    target->machines = Machines::None;
    for (int type : {0, 1, 2}) {
        target->managerType = static_cast<ManagerType>(type);
        target->OnPointerUp(nullptr);
    }
    // No "indices" entry appears: a manager figure skips the steps that follow every other kind of
    // tap.
    EXPECT_EQ(Calls(), "managerPanel(0),managerPanel(1)");
    EXPECT_EQ(Objects().worldButtonManager->currentCleaningMachine, selected);
    EXPECT_EQ(CameraCtl().range, range);
    EXPECT_FLOAT_EQ(CameraCtl().zoomValue, 25.0f);
}

TEST_F(WorldTaps, TheFarmHidesTutorialDialogsAtSteps4And15) {
    target->machines = Machines::Farm;
    for (int step : {3, 4, 15}) {
        calls.clear();
        Db().tutorialProgress.tutorialIndex = step;
        target->OnPointerUp(nullptr);
        // Hiding the dialogs has to be the last call. back() has an element to read because the
        // farm records its arrow and screen on each tap.
        EXPECT_EQ(calls.back() == "tutorialDialogs", step != 3) << "step " << step;
    }
}

TEST_F(WorldTaps, AKindWhoseScreenIsNotBuiltLogsAndDoesNothingElse) {
    // Default-made targets have no callbacks set. Calling an empty std::function throws, so the
    // dispatcher has to check before it calls.
    Objects().worldButtonManager->targets = WorldTapTargets{};
    target->machines = Machines::Farm;
    log.Clear();
    target->OnPointerUp(nullptr);
    EXPECT_TRUE(log.Contains("World tap: the farm screen is not built yet"));
    EXPECT_FLOAT_EQ(CameraCtl().zoomValue, 20.0f);
}

TEST_F(WorldTaps, TellsTapsFromDrags) {
    const Vec2 at = ScreenOf(centre);
    const struct {
        const char* name;
        Vec2 start;
        Vec2 end;  // where the finger lifts after 10 steps
        bool tap;
        bool pans;
    } cases[] = {
        {"still press", at, at, true, false},
        {"jiggle inside the drag threshold", at, at + Vec2(6.0f, -5.0f), true, false},
        {"drag starting on the object", at, at + Vec2(200.0f, 0.0f), false, true},
        {"tap on bare ground", at + Vec2(0.0f, 300.0f), at + Vec2(0.0f, 300.0f), false, false},
    };
    for (const auto& k : cases) {
        if (View().IsOpen()) {  // a tap opened it; the panel would cover the object
            View().Hide();
            Seconds(0.6f);
        }
        calls.clear();
        // An earlier case may have moved the camera, so it is brought back and given two seconds
        // to settle. Otherwise the object would not be under the finger, and a glide would look
        // like a pan.
        CameraCtl().Focus(centre);
        Frames(120);
        const Vec2 range = CameraCtl().range;
        Drag(k.start, k.end);
        EXPECT_EQ(!calls.empty(), k.tap) << k.name << ": " << Calls();
        // A tap focuses the camera and can move its range as well, so movement counts as panning
        // only where no tap is expected.
        EXPECT_EQ(CameraCtl().range != range && !k.tap, k.pans) << k.name;
        // Both press flags have to be clear after the finger lifts, however the gesture ended, or
        // the next one would start in a wrong state.
        EXPECT_FALSE(CameraCtl().isTouch) << k.name;
        EXPECT_FALSE(target->isClickObject) << k.name;
    }
}

TEST_F(WorldTaps, ATapDuringAPinchIsIgnored) {
    const Vec2 at = ScreenOf(centre);
    // The first finger rests 300 pixels away from the object, so only the second one touches it.
    Input().PointerDown(1, at + Vec2(0.0f, 300.0f));
    Input().PointerDown(0, at);  // the second finger makes a pinch
    ASSERT_TRUE(CameraCtl().isTouch);
    Input().PointerUp(0, at);
    // The second finger went down and up on the object without moving, which alone would be a tap.
    // The pinch has to suppress it.
    EXPECT_TRUE(calls.empty()) << Calls();
    // Lifting the remaining finger ends the pinch, and the tap after it shows that the suppression
    // does not stick.
    Input().PointerUp(1, at + Vec2(0.0f, 300.0f));
    Frames(5);
    TapAt(at);
    EXPECT_EQ(Calls(), "machineScreen,indices");
}

TEST_F(WorldTaps, DragsOnTheFarmAreBlockedWhileTheCollectorHireTutorialRuns) {
    target->machines = Machines::Farm;
    // The flag is read through the recorded callback during the gesture, so setting it before the
    // press is enough.
    hireTutorial = true;
    const Vec2 at = ScreenOf(centre);
    const Vec2 range = CameraCtl().range;
    Drag(at, at + Vec2(250.0f, 0.0f));
    // The same kind of drag pans the camera in the test of taps and drags. Here the range must
    // stay exactly the same, and the movement must not turn into a tap either.
    EXPECT_EQ(CameraCtl().range, range);
    EXPECT_FALSE(CameraCtl().isTouch);
    EXPECT_TRUE(calls.empty()) << Calls();
}

}  // namespace
}  // namespace lw
