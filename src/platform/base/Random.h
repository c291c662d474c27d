#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace lw {

// The game's one uniform random source, injected wherever randomness is needed; tests fix the
// seed. The generator is xoshiro256** seeded through splitmix64, with every derived value worked
// out in integer arithmetic or exact float steps, so a seed gives the same sequence on every
// platform and compiler. Owned by the Runtime.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x4C6F6F6D776F726BULL;

    Random() { Seed(kDefaultSeed); }
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // The next raw 64 random bits.
    std::uint64_t NextU64();
    // Uniform in [0, 1], both ends included (24-bit steps).
    float Value();
    // Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform integer in [minInclusive, maxExclusive), without bias; returns minInclusive when the
    // range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // True with probability p (p <= 0 never, p >= 1 always).
    bool Chance(float p);

    // Fisher-Yates shuffle.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(static_cast<std::uint64_t>(i)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

private:
    // Uniform in [0, bound), bound > 0.
    std::uint64_t Below(std::uint64_t bound);

    std::uint64_t s[4] = {};
};

}  // namespace lw
