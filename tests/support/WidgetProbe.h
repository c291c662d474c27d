#pragma once
// What the game-scene tests read of the UI tree and how they tap it, by widget name: shown (the
// widget and its parents active), its text, and a finger tap on its centre through the input
// router followed by the time the caller's button needs (its press pulse, its slide).
#include <gtest/gtest.h>

#include <string>

#include "content/GameScene.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "support/GameFixture.h"

namespace lw::test {

inline Widget* WidgetNamed(GameScene& game, const std::string& name) { return game.ui->FindDescendant(name); }

// False for a widget the scene does not have.
inline bool Shown(GameScene& game, const std::string& name) {
    Widget* w = WidgetNamed(game, name);
    return w && w->IsActiveInHierarchy();
}

// "<no text NAME>" for a name that is not a text.
inline std::string TextOf(GameScene& game, const std::string& name) {
    auto* t = dynamic_cast<Text*>(WidgetNamed(game, name));
    return t ? t->text : "<no text " + name + ">";
}

// Fails the test (and taps nothing) when the widget is missing or hidden; then plays `settle`
// seconds.
inline void Tap(GameFixture& f, const std::string& name, float settle) {
    Widget* w = WidgetNamed(f.Game(), name);
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->IsActiveInHierarchy()) << name << " is hidden";
    GameScene& game = f.Game();
    game.ui->Layout();
    const Vec2 at = w->ScreenRect().Center();
    game.input->PointerDown(0, at);
    game.input->PointerUp(0, at);
    f.Seconds(settle);
}

}  // namespace lw::test
