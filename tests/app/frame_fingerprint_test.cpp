/*
 * Checks that a frame's fingerprint is a pure function of what the frame shows. Each test builds
 * one or more Frame objects, changes something and compares the numbers from Print, which feeds
 * the world with its camera and then the UI into a new FrameFingerprint. Equal content has to give
 * equal numbers, a visible change a different one, and a change under a hidden node the same one.
 * A new visible property should get a row in the table of changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/FrameFingerprint.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw::test {
namespace {

// A small world (a machine with a part and a moving child, a sign) and a small HUD.
struct Frame {
    // The scene and the UI root live in the same object as the pointers into them, so those
    // pointers are usable for as long as the Frame is, and the tests do not delete them.
    Scene scene;
    Camera camera;
    UIRoot ui;
    Node* machine = nullptr;
    Node* arm = nullptr;
    Node* sign = nullptr;
    Panel* panel = nullptr;
    Text* label = nullptr;
    Image* bar = nullptr;
    Button* button = nullptr;

    Frame() {
        machine = scene.CreateNode("Machine");
        MeshVisual body;
        body.parts.push_back(
            MeshPart{PrimitiveShape::Cylinder, {0.0f, 1.0f, 0.0f}, {}, {0.5f, 0.5f, 0.5f}, {}});
        machine->visual = body;
        // The arm is a child of the machine, which the last test relies on: hiding the machine
        // must hide the arm too.
        arm = scene.CreateNode("Arm", machine);
        arm->visual = MeshVisual{};
        sign = scene.CreateNode("Sign");
        sign->visual = SpriteVisual{"coin", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f}, true};
        camera.SetPosition({0.0f, 20.0f, 15.0f});
        panel = ui.AddChild<Panel>("Panel");
        label = panel->AddChild<Text>("Label", "12 s");
        bar = panel->AddChild<Image>("Bar");
        bar->fillMethod = FillMethod::Horizontal;
        button = panel->AddChild<Button>("Go", "coin");
    }

    // Starts a new fingerprint on each call, so nothing carries over between prints. The window
    // size goes in through the constructor, which is how a resize alone can change the number.
    std::uint64_t Print(Vec2 screen = {720.0f, 1280.0f}) {
        FrameFingerprint f(screen);
        f.AddWorld(scene, camera);
        f.AddUi(ui);
        return f.Value();
    }
};

TEST(FrameFingerprint, TheSameFrameGivesTheSameNumber) {
    Frame a, b;
    EXPECT_EQ(a.Print(), a.Print());
    EXPECT_EQ(a.Print(), b.Print());  // nothing of the objects' addresses goes in
}

// Every change a player could see moves the fingerprint; a change to a hidden branch does not.
TEST(FrameFingerprint, EveryVisibleChangeMovesIt) {
    const std::vector<std::pair<std::string, std::function<void(Frame&)>>> changes = {
        {"a node moves",
         [](Frame& f) {
             f.machine->SetLocalPosition({0.0f, 0.0f, 0.01f});
         }},
        {"a child turns",
         [](Frame& f) {
             f.arm->SetLocalRotation(EulerToQuat({0.0f, 1.0f, 0.0f}));
         }},
        {"a node hides", [](Frame& f) { f.arm->SetActive(false); }},
        {"a node appears", [](Frame& f) { f.scene.CreateNode("Bubble", f.arm)->visual = SpriteVisual{}; }},
        {"a part grows", [](Frame& f) { std::get<MeshVisual>(f.machine->visual).parts[0].size.y = 0.6f; }},
        {"a mesh changes colour", [](Frame& f) { std::get<MeshVisual>(f.arm->visual).color.g = 0.9f; }},
        {"a sign changes picture", [](Frame& f) { std::get<SpriteVisual>(f.sign->visual).sprite = "gem"; }},
        {"a sign fades", [](Frame& f) { std::get<SpriteVisual>(f.sign->visual).color.a = 0.5f; }},
        {"the camera moves",
         [](Frame& f) {
             f.camera.SetPosition({0.0f, 20.0f, 15.5f});
         }},
        {"the camera zooms", [](Frame& f) { f.camera.fieldOfView = 50.0f; }},
        {"a text changes", [](Frame& f) { f.label->text = "11 s"; }},
        {"a bar fills", [](Frame& f) { f.bar->SetFillAmount(0.5f); }},
        {"a widget slides", [](Frame& f) { f.panel->anchoredPosition.y = 3.0f; }},
        {"a widget scales", [](Frame& f) { f.button->SetScale(1.1f); }},
        {"a button turns grey", [](Frame& f) { f.button->SetInteractable(false); }},
        {"a panel fades", [](Frame& f) { f.panel->color.a = 0.5f; }},
        {"a widget hides", [](Frame& f) { f.label->SetActive(false); }},
        {"a button changes picture", [](Frame& f) { f.button->sprite = "gem"; }},
        {"a widget is added", [](Frame& f) { f.panel->AddChild<Panel>("Pop"); }},
    };
    for (const auto& [what, change] : changes) {
        // Each change gets a Frame of its own, so an earlier change can neither hide nor cause the
        // difference being measured.
        Frame f;
        const std::uint64_t before = f.Print();
        change(f);
        EXPECT_NE(f.Print(), before) << what;
    }
    Frame f;
    const std::uint64_t before = f.Print();
    EXPECT_NE(f.Print({1280.0f, 720.0f}), before) << "the window is resized";
    f.machine->SetActive(false);
    // The baseline is taken after hiding the machine, because hiding itself changes the number.
    // The arm then moves five units under its hidden parent, and the print must equal this value.
    const std::uint64_t hidden = f.Print();
    f.arm->SetLocalPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(f.Print(), hidden) << "a node under a hidden one moves";
}

}  // namespace
}  // namespace lw::test
