/*
 * Starts the delayed scene load in a routine, while Update moves the bar from the operation that
 * routine stores.
 */
#include "core/GameInit.h"

#include "core/LoadingBar.h"
#include "platform/base/Routine.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Image.h"

namespace lw {

GameInit::GameInit(Runtime& runtime, ISceneLoader& loader) : runtime_(runtime), loader_(loader) {}

// The routine holds a pointer to operation_, so it must not outlive this object.
GameInit::~GameInit() { runtime_.routines.StopOwner(this); }

void GameInit::Start() {
    runtime_.routines.Start(this, loading_bar::LoadAfterFrames(&loader_, &operation_, 6, 1.0f));
}

void GameInit::Update() {
    fill_ = loading_bar::StepFill(fill_, operation_.get(), runtime_.clock.UnscaledDeltaTime());
    if (loadingFill) loadingFill->SetFillAmount(fill_);
}

}  // namespace lw
