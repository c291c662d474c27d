#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/IAudioService.h"
#include "platform/services/RecordingAudioSource.h"

namespace lw {

// A silent audio service for tests and headless runs: sources exist once added, by name.
class RecordingAudioService : public IAudioService {
public:
    IAudioSource* Source(std::string_view name) override { return Find(name); }

    // Adds a source (or returns the one of that name).
    RecordingAudioSource* AddSource(const std::string& name);
    RecordingAudioSource* Find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<RecordingAudioSource>, std::less<>> sources;
};

}  // namespace lw
