#include "currency/NumberPattern.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "currency/IdleCurrency.h"

namespace lw {
namespace {

constexpr std::array<std::uint64_t, 20> kPow10U = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t p = 1;
    for (auto& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();

// The leading 16 significant digits of |x| (exact, not rounded) and its decimal exponent.
// printf rounds at its precision; a carry that reached the first 16 digits leaves digits 17..41
// all zeros, and then the full expansion (a double has at most 767 digits) decides.
struct Leading {
    char digits[17];
    int exp10;
};
Leading LeadingDigits(double x) {
    char buf[800];
    std::snprintf(buf, sizeof buf, "%.40e", std::fabs(x));
    if (std::strspn(buf + 17, "0") >= 25) std::snprintf(buf, sizeof buf, "%.780e", std::fabs(x));
    Leading out{};
    out.digits[0] = buf[0];
    std::memcpy(out.digits + 1, buf + 2, 15);
    out.exp10 = std::atoi(std::strchr(buf, 'e') + 1);
    return out;
}

// "-" when negative, then the integer part (omitted when zero unless zeroPattern), then the
// decimals without trailing zeros.
char* WriteUnits(char* p, bool negative, std::uint64_t units, int decimals, bool zeroPattern) {
    if (units == 0) {
        if (zeroPattern) *p++ = '0';
        return p;
    }
    char* const limit = p + 40;
    if (negative) *p++ = '-';
    const std::uint64_t scale = kPow10U[static_cast<std::size_t>(decimals)];
    const std::uint64_t whole = decimals == 2 ? units / 100 : (decimals == 0 ? units : units / scale);
    std::uint64_t frac = units - whole * scale;
    if (whole != 0 || zeroPattern) p = std::to_chars(p, limit, whole).ptr;
    if (decimals == 2 && frac != 0) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + frac / 10);
        if (frac % 10 != 0) *p++ = static_cast<char>('0' + frac % 10);
        return p;
    }
    if (frac != 0) {
        int digits = decimals;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        *p++ = '.';
        char* end = p + digits;
        for (char* q = end; q != p;) {
            *--q = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        p = end;
    }
    return p;
}

}  // namespace

NumberPattern::Significant NumberPattern::Round15(double x) {
    Significant sig;
    if (x >= 1e-7 && x < 1e15) {
        // d: the count of integer digits (≤ 0 for fractions), so the digits sit at x × 10^(15-d).
        // Next to a power of ten either choice of d rounds to that power, so the inexact test
        // for fractions is safe.
        int d;
        if (x >= 1) {
            d = 1;  // counted without branches: x < 10^15 here
            for (std::size_t i = 1; i < 15; ++i) d += x >= currency_detail::kPow10[i] ? 1 : 0;
        } else {
            d = 0;
            while (x * currency_detail::kPow10[static_cast<std::size_t>(1 - d)] < 1) --d;
        }
        sig = {RoundScaled(x, 15 - d), d - 1};
    } else {
        const Leading lead = LeadingDigits(x);
        std::uint64_t digits = 0;
        for (int i = 0; i < 15; ++i) digits = digits * 10 + static_cast<std::uint64_t>(lead.digits[i] - '0');
        sig = {digits + (lead.digits[15] >= '5' ? 1 : 0), lead.exp10};
    }
    if (sig.digits == kPow10U[15]) sig = {kPow10U[14], sig.exp10 + 1};
    return sig;
}

std::uint64_t NumberPattern::RoundScaled(double x, int k) {
    const double scale = currency_detail::kPow10[static_cast<std::size_t>(k)];
    const double p = x * scale;
    const auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(p));  // p ≥ 0: the floor
    const double frac = p - static_cast<double>(r);                           // exact: p < 2^52
    // p on a half: the rounding error of the product decides (none: an exact half, away).
    if (frac == 0.5) [[unlikely]]
        return std::fma(x, scale, -p) >= 0 ? r + 1 : r;
    return r + (frac > 0.5 ? 1 : 0);
}

namespace {

// v / 10^n rounded halves away from zero, v < 2^53, 1 ≤ n ≤ 15: a double quotient, corrected
// by the exact integer remainder.
std::uint64_t DivideRounded(std::uint64_t v, int n) {
    const std::uint64_t s = kPow10U[static_cast<std::size_t>(n)];
    auto q = static_cast<std::uint64_t>(static_cast<double>(v) / static_cast<double>(s));
    auto r = static_cast<std::int64_t>(v) - static_cast<std::int64_t>(q * s);
    const auto si = static_cast<std::int64_t>(s);
    if (r < 0) {
        --q;
        r += si;
    } else if (r >= si) {
        ++q;
        r -= si;
    }
    return q + (2 * r >= si ? 1 : 0);
}

}  // namespace

char* NumberPattern::WriteFast(char* out, double x, int decimals, bool zeroPattern) {
    if (decimals < 0 || decimals > kMaxDecimals)
        throw std::invalid_argument("number pattern: decimals out of range");
    const bool negative = x < 0;
    const double ax = negative ? -x : x;
    if (!(ax < 1e13)) return nullptr;
    if (ax == 0) return WriteUnits(out, false, 0, decimals, zeroPattern);
    // Away from a half, rounding the scaled number directly gives the same units as rounding its
    // 15-significant-digit form first: that form moves it by under 1e-9 here (ax < 1e9, at most
    // four decimals, so the scaled number stays below 1e13 and is held exactly to its integer).
    if (ax < 1e9 && decimals <= 4) {
        const double scaled = ax * currency_detail::kPow10[static_cast<std::size_t>(decimals)];
        const auto whole = static_cast<std::uint64_t>(scaled);
        const double frac = scaled - static_cast<double>(whole);
        // One well-predicted test; the side of the half is added without a branch.
        if (std::fabs(frac - 0.5) > 1e-6) [[likely]]
            return WriteUnits(out, negative, whole + static_cast<std::uint64_t>(frac > 0.5), decimals,
                              zeroPattern);
    }
    const Significant sig = Round15(ax);
    // units of 10^-decimals: digits × 10^(exp10 − 14 + decimals), halves away from zero.
    const int shift = sig.exp10 - 14 + decimals;
    std::uint64_t units;
    if (shift >= 0) {
        units = sig.digits * kPow10U[static_cast<std::size_t>(shift)];  // shift ≤ 4 below 10^13
    } else if (shift <= -16) {
        units = 0;
    } else {
        units = DivideRounded(sig.digits, -shift);
    }
    return WriteUnits(out, negative, units, decimals, zeroPattern);
}

namespace {

std::string Pattern(double x, int decimals, bool zeroPattern) {
    char buf[48];
    char* end = NumberPattern::WriteFast(buf, x, decimals, zeroPattern);
    if (end == nullptr) return NumberPattern::HashByText(x, decimals, zeroPattern);
    return std::string(buf, end);
}

}  // namespace

std::string NumberPattern::Hash(double x, int decimals) { return Pattern(x, decimals, false); }

std::string NumberPattern::HashZero(double x) { return Pattern(x, 0, true); }

std::string NumberPattern::HashByText(double x, int decimals, bool zeroPattern) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    const bool negative = x < 0;
    const Leading lead = LeadingDigits(x);
    const int exp10 = lead.exp10;
    const std::string digits(lead.digits, 16);  // |x| = d0.d1d2… × 10^exp10
    // 15 significant digits, halves away from zero.
    std::string sig = digits.substr(0, 15);
    int pointAt = exp10 + 1;  // digits before the decimal point
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && sig[static_cast<std::size_t>(i)] == '9') sig[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            sig.insert(sig.begin(), '1');
            sig.pop_back();
            ++pointAt;
        } else {
            ++sig[static_cast<std::size_t>(i)];
        }
    }
    if (sig[0] == '0') return zeroPattern ? "0" : "";  // x == 0
    // Keep pointAt + decimals digits, rounding the next one halves away from zero.
    const int keep = pointAt + decimals;
    std::string units;
    if (keep >= 15) {
        units = sig + std::string(static_cast<std::size_t>(keep - 15), '0');
    } else if (keep >= 0) {
        units = sig.substr(0, static_cast<std::size_t>(keep));
        if (sig[static_cast<std::size_t>(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && units[static_cast<std::size_t>(i)] == '9')
                units[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                units.insert(units.begin(), '1');
            } else {
                ++units[static_cast<std::size_t>(i)];
            }
        }
    }
    while (!units.empty() && units[0] == '0') units.erase(units.begin());
    if (units.empty()) return zeroPattern ? "0" : "";
    if (static_cast<int>(units.size()) <= decimals) {
        units.insert(units.begin(), static_cast<std::size_t>(decimals) - units.size(), '0');
    }
    std::string whole = units.substr(0, units.size() - static_cast<std::size_t>(decimals));
    std::string frac = units.substr(whole.size());
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string text = negative ? "-" : "";
    if (!whole.empty()) {
        text += whole;
    } else if (zeroPattern) {
        text += "0";
    }
    if (!frac.empty()) text += "." + frac;
    return text;
}

}  // namespace lw
