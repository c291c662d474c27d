// The puzzle as a script sees and plays it, in window shapes other than the 720x1280 the canvas is
// laid out for: the first level's hand named in dump-state and tapped with tap-hand, and a card's
// x/y from dump-state tapped with a plain tap, each tap moving exactly that card to the holder.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppFixture.h"
#include "app/ScriptContext.h"
#include "core/GameManager.h"

namespace lw::test {
namespace {

using Json = nlohmann::ordered_json;

Json State(AppFixture& app) {
    const ScriptCommandTable table = ScriptCommandTable::Standard();
    ScriptContext context(app.session->Host(), app.session->Input(), table, "s.txt", {}, std::cout);
    return context.State();
}

// The card of the board whose anchor cell the hand's name gives, or null.
const Json* CardNamed(const Json& puzzle, const Json& name) {
    if (!name.is_string()) return nullptr;
    for (const Json& card : puzzle["cards"])
        if ("Card " + card["cell"].get<std::string>() == name.get<std::string>()) return &card;
    return nullptr;
}

bool OnBoard(const Json& puzzle, const Json& card) {
    for (const Json& c : puzzle["cards"])
        if (c["id"] == card["id"]) return true;
    return false;
}

TEST(PuzzleScript, InOtherWindowShapesTheHandAndTheCardPixelsTapTheCardsTheyName) {
    for (const Vec2 shape : {Vec2{1280.0f, 720.0f}, Vec2{720.0f, 1680.0f}}) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        AppFixture app;
        app.Boot();
        app.session->Input().SetScreenSize(shape);
        ASSERT_FALSE(State(app)["tutorial"]["dialog"].is_null()) << "a new game starts with a dialog";

        // The main tutorial keeps the HUD's button locked: the puzzle is opened as the button opens it.
        app.session->Host().Game()->gameManager->StartQivoMatch();
        app.Script("wait 4\n");
        app.RunScript();
        const Json first = State(app);
        // The factory tutorial's dialog is put away while the puzzle is open.
        EXPECT_TRUE(first["tutorial"]["dialog"].is_null());
        const Json* pointed = CardNamed(first["tilematch"], first["tutorial"]["hand"]);
        ASSERT_NE(pointed, nullptr) << first["tutorial"].dump();
        EXPECT_EQ(first["tilematch"]["hand"]["x"], (*pointed)["x"]);
        EXPECT_EQ(first["tilematch"]["hand"]["y"], (*pointed)["y"]);

        app.Script("tap-hand\nwait 0.6\n");
        app.RunScript();
        ASSERT_FALSE(app.session->ScriptFailure()) << *app.session->ScriptFailure();
        const Json second = State(app);
        EXPECT_FALSE(OnBoard(second["tilematch"], *pointed));
        EXPECT_EQ(second["tilematch"]["holder"], Json::array({(*pointed)["face"]}));

        const Json* next = CardNamed(second["tilematch"], second["tutorial"]["hand"]);
        ASSERT_NE(next, nullptr) << second["tutorial"].dump();
        app.Script("tap " + (*next)["x"].dump() + " " + (*next)["y"].dump() + "\nwait 0.6\n");
        app.RunScript();
        const Json third = State(app);
        EXPECT_FALSE(OnBoard(third["tilematch"], *next));
        EXPECT_EQ(third["tilematch"]["holder"], Json::array({(*pointed)["face"], (*next)["face"]}));
    }
}

}  // namespace
}  // namespace lw::test
