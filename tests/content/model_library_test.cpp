/*
 * Feeds JSON text to the model and world parsers and checks what comes out, both as parsed data
 * and as nodes built into a Scene. Bad input runs through ErrorOf, which turns a thrown
 * runtime_error into text, so a table can pair an input with the message it must give. The last
 * test reads the game's own assets: the models load into a library first, because building the
 * world looks its pieces up there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/AssetPaths.h"
#include "content/ModelLibrary.h"
#include "content/WorldScenery.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw::test {
namespace {

// Holds a single name, so "steel" resolves and another name, such as "chrome" below, must be
// refused.
const ModelLibrary::Palette kPalette = {{"steel", Color{0.5f, 0.6f, 0.7f, 1.0f}}};

// The message of the error `fn` throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& fn) {
    // Catches runtime_error and what derives from it; another exception type escapes and fails the
    // test. A call that throws nothing gives "", in which no expected message can be found, so a
    // missing error fails too.
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ModelLibrary, ReadsPartsAndJointsAndDressesANode) {
    const ModelData model = ModelLibrary::Parse("trolley.json", R"({
        "parts": [{"shape": "box", "at": [0, 0.5, 0], "size": [1, 0.6, 1.4], "colour": "steel"}],
        "joints": [{"name": "Wheel0", "at": [0.5, 0.2, 0.5], "turn": [0, 0, 90],
                    "parts": [{"shape": "cylinder", "size": [0.4, 0.2, 0.4], "colour": [0.1, 0.1, 0.1]}]}]
    })",
                                                kPalette);
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].shape, PrimitiveShape::Box);
    EXPECT_EQ(model.parts[0].color, kPalette.at("steel"));
    ASSERT_EQ(model.joints.size(), 1u);
    // An inline colour lists three numbers and gets alpha 1, whereas a named one is taken whole
    // from the palette.
    EXPECT_EQ(model.joints[0].parts[0].color, (Color{0.1f, 0.1f, 0.1f, 1.0f}));

    ModelLibrary library;
    library.Add("trolley", model);
    Scene scene;
    Node* node = library.Build(scene, nullptr, "trolley", "FarmTrolly0", {3.0f, 0.0f, 1.0f});
    ASSERT_NE(node->Mesh(), nullptr);
    // The wheel's cylinder is not counted here: it belongs to the joint, which becomes a child
    // node of its own.
    EXPECT_EQ(node->Mesh()->parts.size(), 1u);
    Node* wheel = node->FindChild("Wheel0");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NE(ErrorOf([&] { library.Get("loom"); }).find("No model \"loom\""), std::string::npos);
}

TEST(ModelLibrary, ABadModelNamesTheFileAndThePart) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"parts": [{"shape": "cube", "size": [1, 1, 1], "colour": "steel"}]})",
         "bobbin.json: parts[0].shape: unknown shape \"cube\""},
        {R"({"parts": [{"shape": "box", "colour": "steel"}]})", "bobbin.json: parts[0]: has no \"size\""},
        {R"({"parts": [{"shape": "box", "size": [1, 1], "colour": "steel"}]})",
         "bobbin.json: parts[0].size: needs three numbers"},
        {R"({"parts": [{"shape": "box", "size": [1, 1, 1], "colour": "chrome"}]})",
         "bobbin.json: parts[0].colour: no colour \"chrome\" in the palette"},
        {R"({"joints": [{"at": [0, 1, 0], "parts": []}]})", "bobbin.json: joints[0]: has no \"name\""},
        {R"({"joints": [{"name": "Spindle", "parts": [{"shape": "box", "size": [1, 1, 1]}]}]})",
         "bobbin.json: joints[0].parts[0]: has no \"colour\""},
        {R"({"parts": []})", "bobbin.json: model: has no parts"},
        {R"({"parts": [)", "bobbin.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { ModelLibrary::Parse("bobbin.json", c.text, kPalette); });
        // A substring is enough, so the parser may put more text around the message. On failure
        // the output shows the input beside the error it really gave.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// The limits 40, 20 are refused because the lower one comes first, and a camera error names the
// key instead of a scenery index.
TEST(WorldScenery, ABadPieceNamesTheFileAndThePiece) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"scenery": [{"model": "fence", "from": [0, 0], "to": [4, 0]}]})",
         "world.json: scenery[0]: a line needs either a \"step\""},
        {R"({"scenery": [{"model": "tree"}]})", "world.json: scenery[0]: needs \"at\""},
        {R"({"camera": {"zoomLimits": [40, 20]}})", "world.json: camera.zoomLimits"},
        {R"({"camera": {"startZoomWide": -5}})", "world.json: camera.startZoomWide"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { WorldScenery::Parse("world.json", c.text); });
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// Every model file the game ships reads, and every piece of the world names one of them.
TEST(WorldScenery, TheShippedWorldBuildsFromTheShippedModels) {
    const auto assets = FindAssetsDir();
    const ModelLibrary library = ModelLibrary::Load(assets / "models");
    const WorldScenery world = WorldScenery::Read(assets / "scene" / "world.json");
    Scene scene;
    world.Build(scene, library);
    Node* scenery = scene.Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    // At least one child per piece: a piece laid as a line can stand for several models, so the
    // counts need not be equal.
    EXPECT_EQ(scenery->ChildCount() >= world.pieces.size(), true);
    EXPECT_LT(world.camera.zoomLimits.x, world.camera.startZoom);
    EXPECT_LE(world.camera.startZoom, world.camera.zoomLimits.y);
}

}  // namespace
}  // namespace lw::test
