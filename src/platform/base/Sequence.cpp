/*
 * Each builder call finds its sequence by id, checks that it still takes items and then writes to
 * the node's timeline; the handle itself stores no items. Adding a tween takes two steps: the
 * service gives up ownership through Adopt, then AddTween places the node. When either the lookup
 * or Adopt fails, the timeline stays as it was and the handle is returned all the same, so a chain
 * goes on.
 */
#include "platform/base/Sequence.h"

#include <memory>

#include "platform/base/Log.h"
#include "platform/base/SequenceNode.h"
#include "platform/base/TweenService.h"

namespace lw {

namespace {
// The sequence node behind a handle, when it can still take items.
SequenceNode* Editable(TweenNode* node, const char* what) {
    if (!node || !node->IsSequence()) return nullptr;
    // Begin sets started before OnStart runs, so an addition made from the sequence's own OnStart
    // is already too late.
    if (node->locked || node->started) {
        Log::Error(
            fmt::format("tween sequence {}: {} after the sequence has started is ignored", node->id, what));
        return nullptr;
    }
    return static_cast<SequenceNode*>(node);
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // The end is the furthest end of any item: tweens of 1 s and 2 s appended in turn start at 0
    // and 1 and give a duration of 3.
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "Append")) {
        if (auto node = service->Adopt(tween.Id(), seq)) seq->AddTween(seq->duration, std::move(node));
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "Join")) {
        // An interval does not move LastStart: after Append and AppendInterval, Join still starts
        // with the appended tween. In an empty sequence it starts at 0.
        if (auto node = service->Adopt(tween.Id(), seq)) seq->AddTween(seq->LastStart(), std::move(node));
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "Insert")) {
        if (auto node = service->Adopt(tween.Id(), seq)) seq->AddTween(atSeconds, std::move(node));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "AppendInterval")) {
        // An interval is no item, only a later end; skipping zero and negative values keeps the
        // timeline from shrinking.
        if (seconds > 0.0f) seq->Extend(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "AppendCallback")) {
        seq->AddCallback(seq->duration, std::move(fn));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (SequenceNode* seq = Editable(service ? service->Find(id) : nullptr, "InsertCallback")) {
        // A time past the end lengthens the timeline to reach it.
        seq->AddCallback(atSeconds, std::move(fn));
    }
    return *this;
}

}  // namespace lw
