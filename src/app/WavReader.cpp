/*
 * Decodes a WAV file held in memory into mono floats at the rate asked for. Read loads the bytes
 * and passes them to Parse, which walks the chunks, keeps the format and the sample data, averages
 * the channels and then resamples if the rates differ. Failures at each stage are thrown with the
 * file's name in front.
 */
#include "app/WavReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace lw {
namespace {

// The bytes are little-endian: 44 AC 00 00 in hex is 44100. The unsigned casts keep a byte above
// 7F from spreading its sign into the higher bits. The caller makes sure four bytes are there.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
// The sign comes from the cast to 16 bits: 8000 in hex gives -1.0 and 4000 gives 0.5.
float Sample(std::string_view b, std::size_t at) {
    return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
}

}  // namespace

std::vector<float> WavReader::Read(const std::filesystem::path& path, int sampleRate) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, sampleRate, path.string());
}

std::vector<float> WavReader::Parse(std::string_view b, int sampleRate, const std::string& name) {
    const auto fail = [&name](const std::string& why) { throw std::runtime_error(name + ": " + why); };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") fail("not a WAV file");
    int channels = 0, rate = 0;
    std::string_view data;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = U32(b, at + 4);
        // The loop condition guarantees at + 8 <= b.size(), so this subtraction cannot wrap.
        if (size > b.size() - at - 8) fail("the \"" + std::string(id) + "\" chunk is cut off");
        const std::string_view body = b.substr(at + 8, size);
        if (id == "fmt ") {
            if (size < 16) fail("the format chunk is too short");
            channels = U16(body, 2);
            rate = static_cast<int>(U32(body, 4));
            if (U16(body, 0) != 1 || U16(body, 14) != 16 || channels < 1 || channels > 2 || rate <= 0)
                fail("needs 16-bit PCM, mono or stereo");
        } else if (id == "data") {
            data = body;
        }
        // A chunk of 5 bytes moves on by 14: header, body and one byte of padding.
        at += 8 + size + (size & 1u);  // chunks are padded to an even length
    }
    // Tested after the loop, so the format and data chunks may come in either order.
    if (channels == 0) fail("has no format chunk");
    // An incomplete last frame is dropped: 10 bytes of stereo make 2 frames.
    const std::size_t frames = data.size() / (2u * static_cast<std::size_t>(channels));
    if (frames == 0) fail("has no samples");
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += Sample(data, (i * channels + c) * 2);
        mono[i] = sum / static_cast<float>(channels);
    }
    if (rate == sampleRate) return mono;
    // The step is the distance in source samples between two outputs: 22050 to 44100 gives 0.5, so
    // every second output lies halfway between two samples. The last sample has no neighbour and
    // is used as it is.
    const double step = static_cast<double>(rate) / sampleRate;
    std::vector<float> out(static_cast<std::size_t>(static_cast<double>(frames) / step));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) * step;
        const std::size_t k = static_cast<std::size_t>(x);
        const float t = static_cast<float>(x - static_cast<double>(k));
        out[i] = k + 1 < frames ? mono[k] * (1.0f - t) + mono[k + 1] * t : mono[k];
    }
    return out;
}

}  // namespace lw
