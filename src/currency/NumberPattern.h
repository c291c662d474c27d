#pragma once
#include <cstdint>
#include <string>

namespace lw {

// Writes a double in the custom number patterns of the text forms.
//
// "#" patterns ("#.##": two decimals) drop trailing zeros and a trailing point, write no
// integer part of zero (0.5 → ".5") and give the empty text for a number that rounds to zero;
// the "#0" pattern rounds to a whole number and writes at least one digit.
// Rounding is halves away from zero, judged on the number's 15-significant-digit decimal form
// (itself rounded halves away from the exact binary value), so last-bit noise in a display
// mantissa (1.1249999999999998 for 1.125) does not move a half: 1.125 → 1.13.
class NumberPattern {
public:
    static constexpr int kMaxDecimals = 6;

    // Writes Hash(x, decimals) (or HashZero(x) when zeroPattern) at out, which needs 48 bytes,
    // and returns the end; numbers beyond the fast path return nullptr (use Hash()).
    static char* WriteFast(char* out, double x, int decimals, bool zeroPattern);

    // x rounded to `decimals` (0..kMaxDecimals) in the "#" pattern ("#.##" for 2).
    static std::string Hash(double x, int decimals);
    // x in the "#0" pattern.
    static std::string HashZero(double x);

    // x > 0 (finite) rounded to 15 significant digits, halves away from zero, from its exact
    // binary value: x ≈ digits × 10^(exp10 − 14), 10^14 ≤ digits < 10^15.
    struct Significant {
        std::uint64_t digits = 0;
        int exp10 = 0;
    };
    static Significant Round15(double x);

    // round(x × 10^k), halves away from zero, from the exact binary value of x.
    // Needs x ≥ 0, 0 ≤ k ≤ 22 and x × 10^k < 2^52.
    static std::uint64_t RoundScaled(double x, int k);

    // Straightforward form of Hash(): the exact decimal expansion rounded as text. Hash() uses
    // it for numbers outside its integer fast path (from 10^13 on, or not finite).
    static std::string HashByText(double x, int decimals, bool zeroPattern);
};

}  // namespace lw
