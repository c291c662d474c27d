#pragma once
// The headless game with the screens built into it, as the game scene will build them once it
// calls BuildScreens itself: the screens are built right after the scene is made, before its first
// frame. Also helpers to tap and drag through the real input router.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/ScreenBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "screens/CameraController.h"
#include "screens/GameplayViewButtons.h"
#include "screens/ScreenObjects.h"
#include "services/HapticTouchManager.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

class ScreenFixture : public GameFixture {
public:
    ScreenFixture() { ResetProcessFlags(); }
    ~ScreenFixture() { ResetProcessFlags(); }

    // The haptics setting is the process's; the exit flag is the scene's gameplay buttons'.
    void ResetProcessFlags() {
        HapticTouchManager::isHpaticEnable = true;
        if (host && host->Game())
            if (ScreenObjects* objects = FindScreenObjects(Game()); objects && objects->gameplayButtons)
                objects->gameplayButtons->exitFromGame = false;
    }

    bool ExitFlag() { return Objects().gameplayButtons->exitFromGame; }

    GameScene& BootScreens() {
        host = std::make_unique<GameHost>(data, services.View(), TestSceneConfig(withTutorial), "test");
        for (int i = 0; i < 60 && !host->Game(); ++i) host->Frame(kFrame);
        BuildScreens(*host->Game(), services.View());
        for (int i = 0; i < 120 && !Started(); ++i) host->Frame(kFrame);
        return Game();
    }
    GameScene& RestartScreens() {
        host->Quit();
        host.reset();
        ResetProcessFlags();  // a new process starts with its flags at their defaults
        return BootScreens();
    }

    ScreenObjects& Objects() { return *FindScreenObjects(Game()); }
    CameraController& CameraCtl() { return *Objects().cameraController; }
    InputRouter& Input() { return *Game().input; }
    UIRoot& Ui() { return *Game().ui; }

    // A widget of the UI by name; throws when there is none (of that kind).
    template <class T = Widget>
    T& Named(const std::string& name) {
        T* w = dynamic_cast<T*>(Ui().FindDescendant(name));
        if (!w) throw std::logic_error("no widget " + name);
        return *w;
    }
    Button& ButtonNamed(const std::string& name) { return Named<Button>(name); }

    Vec2 CentreOf(const std::string& widgetName) {
        Ui().Layout();
        Widget* w = Ui().FindWidget(widgetName);
        EXPECT_TRUE(w && w != &Ui()) << "no widget " << widgetName;
        return w->ScreenRect().Center();
    }
    // A press and release at the widget's centre, then `frames` frames for effects to end.
    void TapWidget(const std::string& widgetName, int frames = 30) {
        TapAt(CentreOf(widgetName));
        Frames(frames);
    }
    void TapAt(Vec2 p, int pointer = 0) {
        Input().PointerDown(pointer, p);
        Input().PointerUp(pointer, p);
    }
    // Down at `from`, `steps` moves to `to`, up there when `release`.
    void Drag(Vec2 from, Vec2 to, int steps = 10, bool release = true, int pointer = 0) {
        Input().PointerDown(pointer, from);
        for (int i = 1; i <= steps; ++i) {
            Input().PointerMove(pointer,
                                from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        if (release) Input().PointerUp(pointer, to);
    }
    // The window pixel where a world point is seen.
    Vec2 ScreenOf(Vec3 world) {
        const Vec3 s = Game().mainCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

}  // namespace lw::test
