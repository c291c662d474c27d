/*
 * Checks WAV decoding to mono float samples at a requested rate, and the errors for unusable
 * input. Most cases build their file in memory with Wav, so a test can damage a single part of a
 * valid file. The last one reads a real asset from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "app/WavReader.h"
#include "content/AssetPaths.h"

namespace lw {
namespace {

// A 16-bit PCM WAV file's bytes: `channels`, `rate`, and the interleaved samples.
std::string Wav(int channels, int rate, const std::vector<std::int16_t>& samples) {
    std::string b;
    // Writes the lowest byte first whatever the host's byte order: 24000 is 0x5DC0 and becomes C0
    // 5D 00 00.
    const auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xffu);
    };
    const auto u16 = [&b](std::uint32_t v) {
        for (int i = 0; i < 2; ++i) b += static_cast<char>((v >> (8 * i)) & 0xffu);
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    b += "data";
    u32(data);
    // The cast keeps the bit pattern of negative samples, so -1 is written as FF FF.
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return b;
}

TEST(WavReader, AveragesStereoAndResamplesToTheMixersRate) {
    // Two stereo frames at 24 kHz: (full, silent) and (half, half) -> mono 0.5 then 0.5.
    const auto same = WavReader::Parse(Wav(2, 24000, {32767, 0, 16384, 16384}), 24000, "a.wav");
    // The first frame averages to 16383.5, which over 32768 is just under 0.5, hence the
    // tolerance.
    ASSERT_EQ(same.size(), 2u);
    EXPECT_NEAR(same[0], 0.5f, 1e-3f);
    EXPECT_NEAR(same[1], 0.5f, 1e-3f);
    // A ramp at 24 kHz read at 48 kHz: twice the samples, the ones between interpolated.
    const auto doubled = WavReader::Parse(Wav(1, 24000, {0, 8192, 16384, 24576}), 48000, "b.wav");
    ASSERT_EQ(doubled.size(), 8u);
    // Halfway between 0 and 8192 lies 4096, or 0.125 of full scale. Index 2 falls on the source
    // sample 8192 itself, 0.25.
    EXPECT_NEAR(doubled[1], 0.125f, 1e-3f);
    EXPECT_NEAR(doubled[2], 0.25f, 1e-3f);
}

TEST(WavReader, NamesTheFileAndWhatIsWrong) {
    const std::string good = Wav(1, 8000, {1, 2, 3});
    std::string eightBit = good;
    // Offset 34 is the low byte of the bits-per-sample field: 12 bytes of RIFF header, 8 of chunk
    // header and 14 into the format data.
    eightBit[34] = 8;
    // The cut-off case loses its last sample while the header still declares 6 bytes of data, so
    // the reader must compare the declared size with what is there.
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"RIFX", "x.wav: not a WAV file"},
        {good.substr(0, good.size() - 2), "x.wav: the \"data\" chunk is cut off"},
        {eightBit, "x.wav: needs 16-bit PCM"},
        {Wav(1, 8000, {}), "x.wav: has no samples"},
    };
    for (const auto& c : cases) {
        try {
            WavReader::Parse(c.bytes, 48000, "x.wav");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(WavReader, TheShippedPurchaseSoundIsAShortAudibleBell) {
    const auto bell = WavReader::Read(FindAssetsDir() / "sounds" / "purchase.wav", 48000);
    // The samples are already at 48 kHz, so the count gives the length: the limits allow between
    // 2400 and 24000 samples.
    const float seconds = static_cast<float>(bell.size()) / 48000.0f;
    EXPECT_GT(seconds, 0.05f);
    EXPECT_LT(seconds, 0.5f);
    float peak = 0.0f;
    for (float s : bell) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
}

}  // namespace
}  // namespace lw
