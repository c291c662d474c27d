/*
 * Runs the loading scene around one shared pointer: Start launches a routine that, after its
 * waits, writes the load operation into operation_, and Update reads that pointer each frame to
 * tell slow growth from a running load.
 */
#include "core/InitManager.h"

#include "core/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Routine.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lw {

namespace {

// Waits for `ready`, then one frame, then loads the game scene.
Routine WaitThenLoad(std::function<bool()> ready, ISceneLoader* loader,
                     std::shared_ptr<const SceneLoadOperation>* out) {
    while (!ready()) co_await NextFrame{};
    co_await NextFrame{};
    *out = loader->LoadSceneAsync(loading_bar::kGameScene);
}

}  // namespace

InitManager* InitManager::Instance = nullptr;

InitManager::InitManager(Runtime& runtime, ISceneLoader& loader, std::string appVersion)
    : runtime_(runtime), loader_(loader), version_(std::move(appVersion)) {
    Instance = this;
}

InitManager::~InitManager() {
    // The routine holds raw pointers to operation_ and the loader, so it must stop before these
    // members go away.
    runtime_.routines.StopOwner(this);
    // A newer instance may have taken the slot already; then it stays.
    if (Instance == this) Instance = nullptr;
}

void InitManager::Start() {
    if (versionText) versionText->text = "v-" + version_;
    Log::Info("Game Start");
    if (readyToLoad)
        runtime_.routines.Start(this, WaitThenLoad(readyToLoad, &loader_, &operation_));
    else
        runtime_.routines.Start(this, loading_bar::LoadAfterFrames(&loader_, &operation_, 1, 0.0f));
}

void InitManager::Update() {
    fill_ = loading_bar::StepFill(fill_, operation_.get(), runtime_.clock.UnscaledDeltaTime());
    if (loadingFill) loadingFill->SetFillAmount(fill_);
    if (operation_ && percentageText) percentageText->text = PercentText(operation_->progress);
}

std::string InitManager::PercentText(float progress) {
    const double scaled = static_cast<double>(progress) * 100.0;
    // Under the default rounding mode 0.125 gives 12.5 and shows "12%", while 0.375 gives 37.5 and
    // shows "38%".
    return std::to_string(static_cast<long long>(std::nearbyint(scaled))) + "%";
}

}  // namespace lw
