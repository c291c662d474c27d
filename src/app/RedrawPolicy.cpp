#include "app/RedrawPolicy.h"

#include <algorithm>

namespace lw {
namespace {

std::uint64_t Combine(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t h = (a ^ (b * 0x9e3779b97f4a7c15ull)) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 29);
}

}  // namespace

RedrawPolicy::Frame RedrawPolicy::Next(const Turn& turn) {
    if (!started_ || turn.event) lastEvent_ = turn.now;
    started_ = true;
    const bool cover = turn.mayKeep && turn.ui && turn.ui->Cover();
    const std::uint64_t place = cover ? turn.ui->CoverPlace() : 0;
    if (cover && (!covered_ || place != coverPlace_)) coveredSince_ = turn.now;  // a panel opened
    covered_ = cover;
    coverPlace_ = place;

    // The world rests under a cover nothing touched for a while, until its camera moves.
    Frame frame;
    const bool rest = cover && turn.now - std::max(lastEvent_, coveredSince_) >= kLiveSeconds;
    const std::uint64_t cameras = rest && turn.cameras ? turn.cameras() : 0;
    if (rest && resting_ && cameras == restingCameras_) {
        frame.picture = restingWorld_;
    } else {
        frame.picture = turn.world ? turn.world() : 0;
        resting_ = rest;
        restingWorld_ = frame.picture;
        restingCameras_ = cameras;
    }

    const std::uint64_t ui = turn.ui ? turn.ui->Value() : 0;
    const std::uint64_t front = cover ? turn.ui->FromCover() : ui;
    const std::uint64_t shows = Combine(frame.picture, ui);
    const bool changed = !known_ || shows != onScreen_;
    // Only the UI under a resting panel's dim moved (world-anchored signs, the HUD's counters).
    const bool backdropOnly = rest && frame.picture == lastPicture_ && front == lastFront_;
    double period = Watching(turn.now) ? kWatchingPeriod : 0.0;
    if (backdropOnly) period = std::max(period, kBackdropPeriod);
    // Some slack for the turns' jitter: at 60 turns a second the watching rate draws every other one.
    const bool due = turn.now - lastDrawn_ >= period - std::min(0.25 * period, 0.008);
    frame.draw = turn.event || turn.mustDraw || (changed && due);
    if (!frame.draw) return frame;
    onScreen_ = shows;
    known_ = true;
    lastDrawn_ = turn.now;
    lastFront_ = front;
    // A resting works is shown again and again; while it moves under a panel it is drawn straight.
    frame.keep = turn.mayKeep && (rest || frame.picture == lastPicture_);
    lastPicture_ = frame.picture;
    return frame;
}

}  // namespace lw
