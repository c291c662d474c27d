/*
 * Creates each audio source on first request and finds it again by name.
 */
#include "platform/services/RecordingAudioService.h"

namespace lw {

RecordingAudioSource* RecordingAudioService::AddSource(const std::string& name) {
    auto& slot = sources[name];
    // An existing source is kept, so pointers handed out earlier stay valid.
    if (!slot) slot = std::make_unique<RecordingAudioSource>(name);
    return slot.get();
}

RecordingAudioSource* RecordingAudioService::Find(std::string_view name) const {
    auto it = sources.find(name);
    return it == sources.end() ? nullptr : it->second.get();
}

}  // namespace lw
