/*
 * Tracks play state and counters instead of producing sound.
 */
#include "platform/services/RecordingAudioSource.h"

#include <algorithm>

namespace lw {

void RecordingAudioSource::Play() {
    playing = true;
    ++playCount;
    // Decided at the moment of the call: unmuting a playing source later does not raise the count.
    if (!muted && volume > 0.0f) ++audiblePlayCount;
}

void RecordingAudioSource::Stop() {
    playing = false;
    ++stopCount;
}

void RecordingAudioSource::SetVolume(float newVolume) { volume = std::clamp(newVolume, 0.0f, 1.0f); }

void RecordingAudioSource::FinishSound() {
    if (!looping) playing = false;
}

}  // namespace lw
