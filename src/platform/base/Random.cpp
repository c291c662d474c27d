/*
 * Generates 64-bit words from the state s and turns them into floats, integers and yes/no draws.
 * Value and both Range overloads draw through Below, which may use up several words, while Chance
 * uses one or none. Adding or reordering draws therefore shifts the later results for a given
 * seed.
 */
#include "platform/base/Random.h"

namespace lw {

namespace {
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // x advances by reference, so the four words differ and cannot all be zero, a state NextU64
    // would never leave.
    for (auto& word : s) word = SplitMix64(x);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is overwritten; the updates below depend on their order.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 2^24 + 1 equally likely steps k / 2^24, k in [0, 2^24]: both ends included, every step exact.
    const std::uint64_t k = Below((1ULL << 24) + 1);
    return static_cast<float>(k) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because INT_MIN to INT_MAX spans 2^32 - 1, which overflows int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

bool Random::Chance(float p) {
    if (p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    // Value() reaches 1 exactly; compare against [0, 1) steps so Chance(p) has probability p.
    const std::uint64_t k = NextU64() >> 40;  // 24 bits
    return static_cast<float>(k) * (1.0f / 16777216.0f) < p;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejection on the top of the 64-bit range: no modulo bias.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t r;
    // For bound 10, UINT64_MAX % 10 is 5, so the six highest values are redrawn.
    do {
        r = NextU64();
    } while (r >= limit);
    return r % bound;
}

}  // namespace lw
