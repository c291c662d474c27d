#pragma once
// A game session for the app's tests: an in-memory store, recording services (the ad stand-in
// optionally in place of the recording one), and helpers to run scripts and frames.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/DesktopAdService.h"
#include "app/GameSession.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "platform/base/LogCapture.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/IWorldInput.h"
#include "platform/ui/InputRouter.h"

namespace lw::test {

// Records what reaches the world handlers.
struct WorldRecorder : IWorldInput {
    std::vector<std::string> calls;
    std::vector<Vec2> positions;
    std::vector<float> pinchScales;
    void OnPointerDown(const PointerEvent& e) override { Note("down", e.position); }
    void OnBeginDrag(const PointerEvent& e) override { Note("begin", e.position); }
    void OnPointerDrag(const PointerEvent& e) override { Note("drag", e.position); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e.position); }
    void OnEndDrag(const PointerEvent& e) override { Note("end", e.position); }
    void OnPinch(const PinchEvent& e) override {
        if (e.phase == PinchPhase::Update) pinchScales.push_back(e.scaleDelta);
    }
    void Note(const char* what, Vec2 at) {
        if (calls.empty() || calls.back() != what || std::string(what) != "drag") calls.push_back(what);
        positions.push_back(at);
    }
};

class AppFixture {
public:
    explicit AppFixture(bool desktopAds = false, float timeScale = 1.0f) : data(store) {
        PlatformServices view{desktopAds ? static_cast<IAdService&>(ads) : services.ads,
                              services.analytics,
                              services.haptics,
                              services.notifications,
                              services.share,
                              services.audio,
                              services.app};
        session = std::make_unique<GameSession>(data, view, "test", 1, timeScale);
        session->Input().SetOverlay(
            &ads.Overlay(), [this] { return ads.Showing(); }, [this] { ads.Skip(); });
        session->AddStepListener([this](float dt) { ads.Update(dt); });
    }
    // Runs until the game scene is up and its start-up sequence is over.
    GameScene& Boot() {
        for (int i = 0; i < 60 && !session->Host().Game(); ++i) session->Advance(1.0f / 60.0f);
        session->Advance(0.5f);
        return *session->Host().Game();
    }
    // Writes `text` as a script file and loads it. The name carries the process id: test runs of
    // other trees share the temporary folder.
    void Script(const std::string& text) {
        path = ::testing::TempDir() + "/script_" + std::to_string(::getpid()) + "_" +
               std::to_string(++counter) + ".txt";
        std::ofstream(path) << text;
        session->LoadScript(path);
    }
    // Plays frames until the script is done or wants to quit (at most `limit` seconds).
    void RunScript(float limit = 30.0f) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            if (session->WantsQuit() || session->Script()->Finished()) return;
            session->Advance(1.0f / 60.0f);
        }
    }

    LogCapture log;
    MemoryPreferenceStore store;
    DataManager data;
    HeadlessServices services;
    DesktopAdService ads;
    std::unique_ptr<GameSession> session;
    std::string path;
    int counter = 0;
};

}  // namespace lw::test
