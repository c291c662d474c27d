/*
 * Loops a sheen across a widget by chaining a scheduled delay, a position tween and the tween's
 * completion, which calls Sweep again. Stopping clears the running flag and cancels both delay and
 * tween.
 */
#include "tutorial/HighlighterScript.h"

#include "platform/base/Runtime.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"

namespace lw {

HighlighterScript::HighlighterScript(Runtime& runtime, Widget* sheen) : runtime_(runtime), sheen_(sheen) {
    if (sheen_) sheen_->SetActive(false);
}

HighlighterScript::~HighlighterScript() {
    runtime_.scheduler.CancelOwner(this);
    if (sheen_) runtime_.tweens.Kill(sheen_);
}

void HighlighterScript::StartHighlighter() {
    if (!sheen_) return;
    // Cancels a pending delay or tween first, so a second call restarts the loop instead of
    // running two at once.
    StopHighlighter();
    running_ = true;
    sheen_->SetActive(true);
    Sweep();
}

void HighlighterScript::Sweep() {
    sheen_->anchoredPosition = {kStartX, kStartY};
    runtime_.scheduler.After(this, kDelaySeconds, [this] {
        if (!running_) return;
        DOAnchorPos(runtime_.tweens, sheen_, {-kStartX, -kStartY}, kMoveSeconds).OnComplete([this] {
            if (running_) Sweep();
        });
    });
}

void HighlighterScript::StopHighlighter() {
    running_ = false;
    runtime_.scheduler.CancelOwner(this);
    if (!sheen_) return;
    runtime_.tweens.Kill(sheen_);
    sheen_->SetActive(false);
}

}  // namespace lw
