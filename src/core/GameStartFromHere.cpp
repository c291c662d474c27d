/*
 * Spreads the scene's start over several frames with a coroutine that keeps its progress in the
 * object, so the screen registry is built three frames before the gameplay screen is shown through
 * it.
 */
#include "core/GameStartFromHere.h"

#include <chrono>

#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "platform/base/Routine.h"
#include "platform/base/Runtime.h"
#include "platform/store/DataManager.h"
#include "platform/ui/UIManager.h"

namespace lw {
namespace {

Routine Steps(GameManager* manager, UIManager* ui, int* step) {
    for (*step = 0; *step <= 7; ++*step) {
        if (*step == 0) GameStartFromHere::WriteFirstStartDefaults(manager->Data());
        if (*step == 2) ui->Init();
        if (*step == 5 && manager->gameplayView) ui->Display(manager->gameplayView);
        co_await NextFrame{};
    }
}

}  // namespace

GameStartFromHere::GameStartFromHere(GameManager& manager, UIManager& ui) : manager_(manager), ui_(ui) {}

// The routine writes through a pointer to step_, so it has to stop before this object goes away.
GameStartFromHere::~GameStartFromHere() { manager_.GetRuntime().routines.StopOwner(this); }

void GameStartFromHere::Start() {
    manager_.GetRuntime().routines.Start(this, Steps(&manager_, &ui_, &step_));
}

// Fills in missing keys only, so settings and times stored by an earlier run survive.
void GameStartFromHere::WriteFirstStartDefaults(DataManager& data) {
    for (const char* key : {keys::kSound, keys::kMusic, keys::kNotification})
        if (!data.HasKey(key)) data.SetInt(key, 0);
    if (!data.HasKey(keys::kFreeTimeTravelTime))
        data.SetString(keys::kFreeTimeTravelTime,
                       FormatUniversalFullDateTime(data.Now() - std::chrono::hours(24)));
}

}  // namespace lw
