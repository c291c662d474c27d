#include "currency/IdleCurrencyToShortString.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "currency/NumberPattern.h"

namespace lw {

int IdleCurrencyToShortString::PatternDecimals(std::string_view pattern) {
    const bool ok =
        pattern == "#" || (pattern.size() >= 3 && pattern.substr(0, 2) == "#." &&
                           pattern.find_first_not_of('#', 2) == std::string_view::npos &&
                           pattern.size() - 2 <= static_cast<std::size_t>(NumberPattern::kMaxDecimals));
    if (!ok) throw std::invalid_argument("unsupported number pattern \"" + std::string(pattern) + "\"");
    return pattern == "#" ? 0 : static_cast<int>(pattern.size() - 2);
}

std::string IdleCurrencyToShortString::Suffix(std::int64_t e) {
    if (e < 3) return "";
    if (e <= 14) return std::string(PremitiveAlphapets[static_cast<std::size_t>(e / 3 - 1)]);
    if (e - 15 > 467) return "+e" + std::to_string(e);
    const auto k = static_cast<std::size_t>((e - 15) / 3);
    return {FutureAlphapets[k / 26], FutureAlphapets[k % 26]};
}

std::string IdleCurrencyToShortString::ToReadbleString(IdleCurrency v) const { return Short(v, 2); }

IdleCurrency IdleCurrencyToShortString::Showable(IdleCurrency v, bool& negative) {
    negative = false;
    const IdleCurrency::DisplayForm d = v.ToDisplayForm();
    if (std::isfinite(d.mantissa) && d.exp <= std::numeric_limits<int>::max()) return v;
    // A negative amount's display form runs its mantissa out of range long before a positive
    // one's exponent does; its magnitude is shown instead.
    if (v.Value() < 0) {
        negative = true;
        v = -v;
        const IdleCurrency::DisplayForm magnitude = v.ToDisplayForm();
        if (std::isfinite(magnitude.mantissa) && magnitude.exp <= std::numeric_limits<int>::max()) return v;
    }
    return IdleCurrency::Max;
}

std::string IdleCurrencyToShortString::Signed(bool negative, std::string magnitude) {
    if (!negative || magnitude.empty() || magnitude == "0") return magnitude;
    return "-" + magnitude;
}

std::string IdleCurrencyToShortString::Formater(IdleCurrency v, std::string_view pattern) const {
    return Short(v, PatternDecimals(pattern));
}

namespace {

// The short text written at buf (at most kSmall bytes) as a string: copied as a whole kSmall
// bytes, a constant length that is copied inline into the string's own buffer (no call, no
// allocation), then cut to its length.
constexpr std::size_t kSmall = 15;
std::string SmallText(const char* buf, const char* end) {
    std::string text(buf, kSmall);
    text.resize(static_cast<std::size_t>(end - buf));
    return text;
}

// The suffix of display exponent 3j, j = 0 … 160 (exponents 0 … 480): its letters and count.
struct SuffixCode {
    std::array<char, 2> letters;
    std::size_t size;
};
constexpr std::array<SuffixCode, 161> kSuffixes = [] {
    std::array<SuffixCode, 161> t{};
    for (std::size_t j = 1; j < t.size(); ++j) {
        if (j <= 4) {
            t[j] = {{IdleCurrencyToShortString::PremitiveAlphapets[j - 1][0], '\0'}, 1};
        } else {
            const std::size_t k = j - 5;
            t[j] = {{IdleCurrencyToShortString::FutureAlphapets[k / 26],
                     IdleCurrencyToShortString::FutureAlphapets[k % 26]},
                    2};
        }
    }
    return t;
}();

// The short text of a count of hundredths (below 100000) and a table suffix: the integer
// part's digits (none for 0), a point and one or two decimals unless they are zero, then the
// suffix. The characters are put together in one word and stored into the string at once, so
// the digit counts cost no branch and no byte is read back before its store has landed.
std::string Hundredths(std::uint32_t units, const SuffixCode& suffix) {
    const std::uint32_t whole = units / 100;
    const std::uint32_t frac = units % 100;
    const std::size_t wholeDigits = static_cast<std::size_t>(whole >= 100) + (whole >= 10) + (whole >= 1);
    const std::size_t fracChars = frac == 0 ? 0 : (frac % 10 == 0 ? 2 : 3);
    const std::size_t size = wholeDigits + fracChars;
    const std::uint64_t c0 = '0' + whole / 100, c1 = '0' + whole / 10 % 10, c2 = '0' + whole % 10;
    const std::uint64_t f0 = '0' + frac / 10, f1 = '0' + frac % 10;
    std::string text(8, '\0');  // the longest: 999.99 and two letters
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word = c0 | c1 << 8 | c2 << 16 | std::uint64_t{'.'} << 24 | f0 << 32 | f1 << 40;
        word >>= 8 * (3 - wholeDigits);
        word &= (std::uint64_t{1} << (8 * size)) - 1;  // size ≤ 6
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(suffix.letters[0])) << (8 * size);
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(suffix.letters[1])) << (8 * size + 8);
        std::memcpy(text.data(), &word, 8);
    } else {
        const char chars[6] = {static_cast<char>(c0), static_cast<char>(c1), static_cast<char>(c2), '.',
                               static_cast<char>(f0), static_cast<char>(f1)};
        for (std::size_t i = 0; i < size; ++i) text[i] = chars[3 - wholeDigits + i];
        text[size] = suffix.letters[0];
        text[size + 1] = suffix.letters[1];
    }
    text.resize(size + suffix.size);
    return text;
}

// The count of hundredths of the display mantissa when the scaled number is clear of a half
// (within 1e-6 it takes the exact path, as NumberPattern rounds there) and below 1000 units of
// the display; otherwise nullopt. Rounding to the nearest unit does not move with the last bits
// of the scaled number, so any product within a few ulps of it gives the same count.
std::optional<std::uint32_t> HundredthsOf(double scaled) {
    const auto whole = static_cast<std::uint32_t>(scaled);
    const double frac = scaled - static_cast<double>(whole);
    const std::uint32_t units = whole + static_cast<std::uint32_t>(frac > 0.5);
    if ((std::fabs(frac - 0.5) > 1e-6) & (units < 100000)) [[likely]]
        return units;
    return std::nullopt;
}

}  // namespace

std::string IdleCurrencyToShortString::Short(IdleCurrency v, int decimals) {
    if (decimals == 2) {
        // A normal amount from 10^5 up to the table's last suffix, straight from its mantissa
        // m and exponent e: its display form is m × 10^(3+k) (k = (e − 3) mod 3) carried once
        // by 1000 when k > 0 (m ≥ 0.1 makes that product at least 1000), with display exponent
        // e − 3 − k, plus 3 when carried. So the hundredths are m × 10^5, 10^3 or 10^4. With
        // k = 0 a product that rounds up to 1000 carries too; it counts 100000 hundredths here
        // and takes the exact path.
        const double m = v.Value();
        const int e = v.Exp();
        if ((m >= 0.1) & (m < 1) & (e >= 6) & (e <= 482)) [[likely]] {
            static constexpr double kHundredths[3] = {1e5, 1e3, 1e4};
            const int k = (e - 3) % 3;
            if (const auto units = HundredthsOf(m * kHundredths[k])) [[likely]]
                return Hundredths(*units,
                                  kSuffixes[static_cast<std::size_t>((e - 3 - k) / 3 + (k != 0 ? 1 : 0))]);
        }
    }
    if (bool negative = false; MayBeOutOfRange(v)) {
        if (const IdleCurrency shown = Showable(v, negative); negative || !shown.Equals(v))
            return Signed(negative, Short(shown, decimals));
    }
    const IdleCurrency::DisplayForm d = v.ToDisplayForm();
    if (d.exp == 0 && d.mantissa < 0.001) return "0";
    char buf[64];
    std::memset(buf, 0, kSmall);  // every byte copied is a written one
    // The other amounts with two decimals of a display mantissa below 1000 and a suffix from
    // the table.
    if (decimals == 2 && d.mantissa >= 0 && d.mantissa < 1000 && d.exp >= 0 && d.exp % 3 == 0 &&
        d.exp / 3 < static_cast<std::int64_t>(kSuffixes.size())) {
        if (const auto units = HundredthsOf(d.mantissa * 100)) [[likely]]
            return Hundredths(*units, kSuffixes[static_cast<std::size_t>(d.exp / 3)]);
    }
    char* p = NumberPattern::WriteFast(buf, d.mantissa, decimals, false);
    if (p == nullptr) return NumberPattern::Hash(d.mantissa, decimals) + Suffix(d.exp);
    if (d.exp >= 3 && d.exp <= 14) {
        *p++ = PremitiveAlphapets[static_cast<std::size_t>(d.exp / 3 - 1)][0];
    } else if (d.exp >= 15 && d.exp - 15 <= 467) {
        const auto k = static_cast<std::size_t>((d.exp - 15) / 3);
        *p++ = FutureAlphapets[k / 26];
        *p++ = FutureAlphapets[k % 26];
    } else if (d.exp >= 3) {
        return std::string(buf, p) + Suffix(d.exp);
    }
    // Digits, a point, two decimals and a suffix: well within kSmall.
    if (p - buf <= static_cast<std::ptrdiff_t>(kSmall)) [[likely]]
        return SmallText(buf, p);
    return std::string(buf, p);
}

}  // namespace lw
