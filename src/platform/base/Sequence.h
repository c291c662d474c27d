#pragma once
#include <functional>

#include "platform/base/Tween.h"

namespace lw {

// A handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
// Tweens added to a sequence are taken over by it: they no longer play on their own, their own
// handles answer IsActive() while the sequence lives, and their controls (Pause, Kill, ...) are
// ignored; control the sequence instead. A tween can join one sequence only, and only before it
// has started; the sequence itself must be built before its first update (additions after that
// are ignored with a log line).
//
// Timing: Append places an item at the current end; Join places it at the start of the item
// added last; Insert places it at a given time. An added tween spans its delay plus its duration
// times its loop count (an endless tween counts once). Each tween takes its start values when the
// play head first reaches it, so consecutive moves of the same value chain. Callbacks run when
// the play head passes their time (in either direction, for a yoyo sequence). Within one update
// the items are visited in insertion order when playing forward and in reverse when going back.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(TweenService* owner, TweenId tweenId) : Tween(owner, tweenId) {}

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace lw
