#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

namespace lw {

// Reads a recorded sound from a WAV file (16-bit PCM, mono or stereo, any rate) as the mixer's
// samples: mono floats in -1..1 at `sampleRate` (stereo is averaged, other rates are resampled
// linearly). Throws std::runtime_error naming the file and what is wrong with it (not a WAV file,
// a format other than 16-bit PCM, a cut-off chunk, no samples).
class WavReader {
public:
    static std::vector<float> Read(const std::filesystem::path& path, int sampleRate);
    // The same over the file's bytes; `name` is used in messages.
    static std::vector<float> Parse(std::string_view bytes, int sampleRate, const std::string& name);
};

}  // namespace lw
