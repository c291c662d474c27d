#include "core/InitManager.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Routine.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lw {
namespace {

constexpr int kGameScene = 1;

// One frame of the bar: grows slowly before the load, follows the progress during it.
float StepFill(float fill, const SceneLoadOperation* op, float unscaledDt) {
    if (!op) return std::min(fill + unscaledDt * 0.001f, 0.4f);
    return std::clamp(std::max(op->progress, fill), 0.0f, 0.8f);
}

Routine LoadAfterFrames(ISceneLoader* loader, std::shared_ptr<const SceneLoadOperation>* out, int frames,
                        float seconds) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    if (seconds > 0.0f) co_await Seconds{seconds};
    *out = loader->LoadSceneAsync(kGameScene);
}

}  // namespace

InitManager* InitManager::Instance = nullptr;

InitManager::InitManager(Runtime& runtime, ISceneLoader& loader, std::string appVersion)
    : runtime_(runtime), loader_(loader), version_(std::move(appVersion)) {
    Instance = this;
}

InitManager::~InitManager() {
    runtime_.routines.StopOwner(this);
    if (Instance == this) Instance = nullptr;
}

void InitManager::Start() {
    if (versionText) versionText->text = "v-" + version_;
    Log::Info("Game Start");
    runtime_.routines.Start(this, LoadAfterFrames(&loader_, &operation_, 1, 0.0f));
}

void InitManager::Update() {
    fill_ = StepFill(fill_, operation_.get(), runtime_.clock.UnscaledDeltaTime());
    if (loadingFill) loadingFill->SetFillAmount(fill_);
    if (operation_ && percentageText) percentageText->text = PercentText(operation_->progress);
}

std::string InitManager::PercentText(float progress) {
    const double scaled = static_cast<double>(progress) * 100.0;
    return std::to_string(static_cast<long long>(std::nearbyint(scaled))) + "%";
}

GameInit::GameInit(Runtime& runtime, ISceneLoader& loader) : runtime_(runtime), loader_(loader) {}

GameInit::~GameInit() { runtime_.routines.StopOwner(this); }

void GameInit::Start() { runtime_.routines.Start(this, LoadAfterFrames(&loader_, &operation_, 6, 1.0f)); }

void GameInit::Update() {
    fill_ = StepFill(fill_, operation_.get(), runtime_.clock.UnscaledDeltaTime());
    if (loadingFill) loadingFill->SetFillAmount(fill_);
}

}  // namespace lw
