#pragma once
#include <array>
#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "currency/IIdleCurrencyFormatter.h"
#include "currency/Types.h"

namespace lw {

namespace currency_detail {

// 10^0 .. 10^22: every power of ten a double holds exactly, equal to std::pow(10, n).
inline constexpr std::array<double, 23> kPow10 = [] {
    std::array<double, 23> t{};
    double p = 1.0;
    for (double& v : t) {
        v = p;
        p *= 10.0;
    }
    return t;
}();

// 10^n as std::pow(10, n) gives it; the table serves 0..22 without a call.
double Pow10Slow(std::int64_t n);
constexpr double Pow10(std::int64_t n) {
    return n >= 0 && n < static_cast<std::int64_t>(kPow10.size()) ? kPow10[static_cast<std::size_t>(n)]
                                                                  : Pow10Slow(n);
}

[[noreturn]] void ThrowNotFinite();

template <class T>
concept SignedWhole = std::signed_integral<T> && !std::same_as<T, char>;
template <class T>
concept UnsignedWhole = std::unsigned_integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;
template <class T>
concept Whole = SignedWhole<T> || UnsignedWhole<T>;

}  // namespace currency_detail

// The number type of every amount in the game: a double mantissa and a decimal exponent,
// value = m_value × 10^m_exp, so amounts far beyond a double's range can be held and shown.
//
// Normal form is 0.1 ≤ m_value < 1 (zero is (0, 0)); every arithmetic result is normalised
// and a result at or below zero collapses to zero, so paying a price never goes negative.
// The two-argument constructor stores its arguments unchanged ("raw form", e.g. (825, 0) or
// (-0.5, 0)); raw values are handled by every operation and normalised when they take part in
// arithmetic. A 16-byte value passed by value; arithmetic and comparison never allocate.
//
// The exponent never wraps: a result beyond 10^(2^31 - 1) saturates to Max (the largest
// amount, 0.9999999999999999 × 10^2147483647) and one below 10^-2^31 (far under anything the
// game counts) to zero.
//
// Comparison (==, <, <=>, Compare) is numeric and ignores last-bit noise: each operand is
// brought to normal form and its mantissa rounded to 15 significant digits (halves away from
// zero, from the exact binary value); exponents are compared first, then those digits. So
// (825, 0), (0.825, 3) and 800 + 25 (whose mantissa is 0.8250000000000001) are all equal, and a
// balance of 999.9999999999999 covers a price of 1000. Negative values order numerically.
// Equals() is the raw, bit-for-bit comparison of both fields.
class IdleCurrency {
public:
    // The display form: a mantissa and an exponent that is 0 or a multiple of 3.
    struct DisplayForm {
        double mantissa = 0.0;
        std::int64_t exp = 0;
    };

    static const IdleCurrency Zero;
    // The largest amount: where sums and products beyond the exponent's range saturate.
    static const IdleCurrency Max;

    // The formatter used by ToString(); initially an IdleCurrencyToShortString.
    // A null pointer falls back to a short-string formatter.
    static std::shared_ptr<IIdleCurrencyFormatter> currencyFormatter;

    constexpr IdleCurrency() = default;
    // Raw form: stored unchanged.
    constexpr IdleCurrency(double value, int exp) : m_value(value), m_exp(exp) {}

    // From ordinary numbers. Rule A: start at exponent 0 and divide by 10 (adding 1 to the
    // exponent) while the number is ≥ 1. A double or long double (the decimal of saved data)
    // uses rule A when it is ≥ 1, otherwise it is kept as (value, 0); infinity or NaN throws
    // std::domain_error (rule A would never end).
    constexpr explicit IdleCurrency(double value) { *this = FromNumber(value); }
    constexpr explicit IdleCurrency(long double value) { *this = FromLongDouble(value); }
    // A float uses rule A when it is ≥ 1, otherwise it is kept as (value, 0).
    constexpr explicit IdleCurrency(float value) { *this = FromNumber(static_cast<double>(value)); }
    // Signed integers: rule A when > 0, otherwise (value, 0). Unsigned integers and char16_t:
    // rule A when ≠ 0, otherwise (0, 0).
    template <currency_detail::Whole T>
    constexpr IdleCurrency(T value) {  // NOLINT: implicit, as integer amounts are everywhere
        *this = FromNumber(static_cast<double>(value));
    }
    // true → (1, 0); false → (0, 0). A template, so no double or pointer turns into a bool.
    template <std::same_as<bool> B>
    constexpr IdleCurrency(B value) : m_value(value ? 1.0 : 0.0), m_exp(0) {}  // NOLINT: implicit

    constexpr double Value() const { return m_value; }
    constexpr void SetValue(double value) { m_value = value; }
    constexpr int Exp() const { return m_exp; }
    constexpr void SetExp(int exp) { m_exp = exp; }

    // The record layer serialises these two fields, in this order.
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
        v("m_exp", m_exp);
    }

    // m_value × 10^m_exp as a double; the largest finite double when m_exp > 307.
    double RealValue() const;
    // -1, 0 or 1 from the sign of the mantissa.
    constexpr int Sign() const { return m_value > 0 ? 1 : (m_value < 0 ? -1 : 0); }

    // Display form (engineering notation); see DisplayForm. Format() rewrites this value in
    // place; a display exponent beyond int's range saturates to the largest display form (only
    // absurd raw values reach it).
    DisplayForm ToDisplayForm() const;
    void Format();
    static IdleCurrency Format(IdleCurrency a);

    // The formatter's text as a player reads it: with the leading zero the "#.##" pattern drops
    // ("0.72", never ".72"), and "0" where the pattern shows no digit at all.
    std::string ToString() const;
    std::string ToStringInCurrency() const { return ToString(); }
    std::string ToStringInCurrency(const IIdleCurrencyFormatter& overrideFormatter) const;
    // "value - {m_value}, Exp - {m_exp}".
    std::string GetDebugText() const;

    // Text form "mantissa#exp" (e.g. 0.825#3); see IdleCurrencyExtension.
    std::string GetStringForSave() const;
    static IdleCurrency SetValueFromString(std::string_view s, IdleCurrency fallback);

    // Arithmetic. Results are in normal form, except a sum whose exponent gap exceeds 16,
    // which is the larger-exponent operand unchanged (so a − b can be −b when b is far larger).
    friend constexpr IdleCurrency operator+(IdleCurrency a, IdleCurrency b) {
        // Plain selects of fields (no branch on which operand is higher).
        const bool aHigh = a.m_exp >= b.m_exp;
        const double highM = aHigh ? a.m_value : b.m_value;
        const double lowM = aHigh ? b.m_value : a.m_value;
        const int highE = aHigh ? a.m_exp : b.m_exp;
        const std::int64_t gap = aHigh ? static_cast<std::int64_t>(a.m_exp) - b.m_exp
                                       : static_cast<std::int64_t>(b.m_exp) - a.m_exp;
        // A gap above 16 digits leaves the larger operand unchanged.
        if (gap > 16) [[unlikely]]
            return IdleCurrency(highM, highE);
        // With equal exponents this is low + high itself: x / 10^0 is x exactly.
        return NormaliseUp(lowM / currency_detail::kPow10[static_cast<std::size_t>(gap)] + highM, highE);
    }
    friend constexpr IdleCurrency operator-(IdleCurrency a, IdleCurrency b) { return a + (-b); }
    friend constexpr IdleCurrency operator*(IdleCurrency a, IdleCurrency b) {
        return NormaliseDown(a.m_value * b.m_value, static_cast<std::int64_t>(a.m_exp) + b.m_exp);
    }
    // Throws DivideByZeroError when b compares equal to zero.
    friend constexpr IdleCurrency operator/(IdleCurrency a, IdleCurrency b) {
        if (b.m_value == 0) ThrowDivideByZero();
        return NormaliseUp(a.m_value / b.m_value, static_cast<std::int64_t>(a.m_exp) - b.m_exp);
    }
    constexpr IdleCurrency operator-() const { return IdleCurrency(-m_value, m_exp); }
    constexpr IdleCurrency operator+() const { return *this; }
    constexpr IdleCurrency& operator+=(IdleCurrency b) { return *this = *this + b; }
    constexpr IdleCurrency& operator-=(IdleCurrency b) { return *this = *this - b; }
    constexpr IdleCurrency& operator*=(IdleCurrency b) { return *this = *this * b; }
    constexpr IdleCurrency& operator/=(IdleCurrency b) { return *this = *this / b; }

    // A float or integer on either side is converted by the constructor table first; a double
    // takes part in multiplication only (converted by rule A).
    // clang-format off
    friend constexpr IdleCurrency operator+(IdleCurrency a, float b) { return a + IdleCurrency(b); }
    friend constexpr IdleCurrency operator+(float a, IdleCurrency b) { return IdleCurrency(a) + b; }
    friend constexpr IdleCurrency operator-(IdleCurrency a, float b) { return a - IdleCurrency(b); }
    friend constexpr IdleCurrency operator-(float a, IdleCurrency b) { return IdleCurrency(a) - b; }
    friend constexpr IdleCurrency operator*(IdleCurrency a, float b) { return a * IdleCurrency(b); }
    friend constexpr IdleCurrency operator*(float a, IdleCurrency b) { return IdleCurrency(a) * b; }
    friend constexpr IdleCurrency operator/(IdleCurrency a, float b) { return a / IdleCurrency(b); }
    friend constexpr IdleCurrency operator/(float a, IdleCurrency b) { return IdleCurrency(a) / b; }
    friend constexpr IdleCurrency operator*(IdleCurrency a, double b) { return a * IdleCurrency(b); }
    friend constexpr IdleCurrency operator*(double a, IdleCurrency b) { return IdleCurrency(a) * b; }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator+(IdleCurrency a, T b) { return a + IdleCurrency(b); }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator+(T a, IdleCurrency b) { return IdleCurrency(a) + b; }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator-(IdleCurrency a, T b) { return a - IdleCurrency(b); }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator-(T a, IdleCurrency b) { return IdleCurrency(a) - b; }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator*(IdleCurrency a, T b) { return a * IdleCurrency(b); }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator*(T a, IdleCurrency b) { return IdleCurrency(a) * b; }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator/(IdleCurrency a, T b) { return a / IdleCurrency(b); }
    template <currency_detail::Whole T> friend constexpr IdleCurrency operator/(T a, IdleCurrency b) { return IdleCurrency(a) / b; }
    // Sums, differences and quotients with a double are not defined (use a float or an integer).
    friend IdleCurrency operator+(IdleCurrency, double) = delete;
    friend IdleCurrency operator+(double, IdleCurrency) = delete;
    friend IdleCurrency operator-(IdleCurrency, double) = delete;
    friend IdleCurrency operator-(double, IdleCurrency) = delete;
    friend IdleCurrency operator/(IdleCurrency, double) = delete;
    friend IdleCurrency operator/(double, IdleCurrency) = delete;
    // clang-format on

    static constexpr IdleCurrency Add(IdleCurrency a, IdleCurrency b) { return a + b; }
    static constexpr IdleCurrency Subtract(IdleCurrency a, IdleCurrency b) { return a - b; }
    static constexpr IdleCurrency Multiply(IdleCurrency a, IdleCurrency b) { return a * b; }
    static constexpr IdleCurrency Divide(IdleCurrency a, IdleCurrency b) { return a / b; }
    constexpr IdleCurrency Negate() const { return -*this; }
    constexpr IdleCurrency ToAbs() const { return IdleCurrency(m_value < 0 ? -m_value : m_value, m_exp); }
    static constexpr IdleCurrency Abs(IdleCurrency v) { return v.ToAbs(); }

    // -1, 0 or 1; the rule is in the class comment.
    static int Compare(const IdleCurrency& left, const IdleCurrency& right) {
        const double place = Place(left, right);
        if (Trusted(left, right, place)) [[likely]]
            return std::signbit(place) ? -1 : 1;
        return CompareByDigits(left, right);
    }
    int CompareTo(const IdleCurrency& other) const { return Compare(*this, other); }
    friend bool operator==(const IdleCurrency& a, const IdleCurrency& b) { return Compare(a, b) == 0; }
    // The order straight from the sign of the place (a trusted place is never 0).
    friend bool operator<(const IdleCurrency& a, const IdleCurrency& b) {
        const double place = Place(a, b);
        if (Trusted(a, b, place)) [[likely]]
            return std::signbit(place);
        return CompareByDigits(a, b) < 0;
    }
    friend bool operator>(const IdleCurrency& a, const IdleCurrency& b) { return b < a; }
    friend bool operator<=(const IdleCurrency& a, const IdleCurrency& b) { return !(b < a); }
    friend bool operator>=(const IdleCurrency& a, const IdleCurrency& b) { return !(a < b); }
    friend std::weak_ordering operator<=>(const IdleCurrency& a, const IdleCurrency& b) {
        const int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less
                     : (c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
    }

    // Raw comparison: the same mantissa bits and the same exponent.
    bool Equals(IdleCurrency other) const;
    // Hash of the mantissa's bits combined with the exponent by exclusive or; consistent with
    // Equals(), not with == (equal amounts in different raw forms hash differently).
    std::size_t GetHashCode() const;

    // Conversions. Each throws std::overflow_error when the amount is outside the target:
    // double needs m_exp < 308, float m_exp < 38; integer targets take RealValue() truncated
    // toward zero when RealValue() lies in the target's range (2^63 and 2^64 themselves are
    // outside). A zero mantissa converts to 0 whatever the exponent.
    explicit operator bool() const { return m_value != 0; }
    explicit operator double() const;
    explicit operator float() const;
    explicit operator std::uint8_t() const;
    explicit operator std::uint16_t() const;
    explicit operator char16_t() const;
    explicit operator std::int16_t() const;
    explicit operator std::int32_t() const;
    explicit operator long() const;
    explicit operator long long() const;
    explicit operator std::uint32_t() const;
    explicit operator unsigned long() const;
    explicit operator unsigned long long() const;

    // Normalisation of an arithmetic result: ≤ 0 → zero; otherwise divide or multiply by 10
    // until 0.1 ≤ m < 1, moving the exponent. An infinite mantissa throws std::overflow_error.
    // An exponent beyond int's range saturates (Max above, zero below).
    static constexpr IdleCurrency Simplify(double m, std::int64_t e) {
        if (m <= 0) return IdleCurrency();
        if (m >= 1) {
            if (m == std::numeric_limits<double>::infinity()) ThrowMantissaOverflow();
            do {
                m /= 10;
                ++e;
            } while (m >= 1);
        } else if (m < 0.1) {
            do {
                m *= 10;
                --e;
            } while (m < 0.1);
        }
        return Saturate(m, e);
    }

private:
    // Simplify, with the one step that results of normal operands need done without branches:
    // a sum or quotient of normal mantissas is below 10 (at most one division by 10), a product
    // at least 0.01 (at most one multiplication). Anything else takes the loops. The same
    // operations in the same order as Simplify, so the results are bit-identical.
    static constexpr IdleCurrency NormaliseUp(double m, std::int64_t e) {
        const bool big = m >= 1;
        const double r = m / (big ? 10.0 : 1.0);  // m / 1 is m exactly
        const std::int64_t re = e + static_cast<int>(big);
        if ((r >= 0.1) & (r < 1) & FitsExp(re)) [[likely]]
            return IdleCurrency(r, static_cast<int>(re));
        return Simplify(m, e);
    }
    static constexpr IdleCurrency NormaliseDown(double m, std::int64_t e) {
        const bool small = m < 0.1;
        const double r = m * (small ? 10.0 : 1.0);  // m * 1 is m exactly
        const std::int64_t re = e - static_cast<int>(small);
        if ((r >= 0.1) & (r < 1) & FitsExp(re)) [[likely]]
            return IdleCurrency(r, static_cast<int>(re));
        return Simplify(m, e);
    }
    // e lies in int's range (one unsigned comparison).
    static constexpr bool FitsExp(std::int64_t e) {
        return static_cast<std::uint64_t>(e - std::numeric_limits<int>::min()) <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max()) - std::numeric_limits<int>::min();
    }
    // A normalised mantissa with its exponent, saturated to int's range.
    static constexpr IdleCurrency Saturate(double m, std::int64_t e) {
        if (e > std::numeric_limits<int>::max()) [[unlikely]]
            return IdleCurrency(kMaxMantissa, std::numeric_limits<int>::max());
        if (e < std::numeric_limits<int>::min()) [[unlikely]]
            return IdleCurrency();
        return IdleCurrency(m, static_cast<int>(e));
    }
    static constexpr double kMaxMantissa = 0x1.fffffffffffffp-1;  // the double just below 1

    // A mantissa's place in its decade: (m - 0.1) / 0.9.
    static constexpr double kPerDecade = 1.0 / 0.9;
    // Distances of places from which the order needs no digits: above the 15-digit rounding
    // (equal amounts differ by under 2e-15 in their mantissas, or by as little across a decade)
    // and the few units in the last place that computing the distance costs.
    static constexpr double kTrustedPlace = 3e-15;

    // The common case of a comparison, both operands normalised and positive: each operand's
    // place on a line that runs one unit per decade (the exponent, plus the mantissa's place in
    // [0.1, 1) from 0 to 1) is continuous and grows with the amount, so the sign of the
    // distance between the two places is the order. Beyond a gap of one decade the distance is
    // over 1. The exponents are exact as doubles, and so is their difference.
    static double Place(const IdleCurrency& left, const IdleCurrency& right) {
        return (static_cast<double>(left.m_exp) - static_cast<double>(right.m_exp)) +
               (left.m_value - right.m_value) * kPerDecade;
    }
    // The place decides when both operands are normal (0.1 ≤ m < 1: no NaN, no negative, one
    // unsigned comparison of the bits each) and the distance is large enough to trust; within
    // the 15-digit rounding of each other (also across a decade: 0.99…9 × 10^n against
    // 0.1 × 10^(n+1)) the digit keys decide. Three well-predicted branches, no division, no log.
    static bool Trusted(const IdleCurrency& left, const IdleCurrency& right, double place) {
        constexpr std::uint64_t kLow = std::bit_cast<std::uint64_t>(0.1);
        constexpr std::uint64_t kSpan = std::bit_cast<std::uint64_t>(1.0) - kLow;
        if (std::bit_cast<std::uint64_t>(left.m_value) - kLow < kSpan) [[likely]]
            if (std::bit_cast<std::uint64_t>(right.m_value) - kLow < kSpan) [[likely]]
                return std::fabs(place) >= kTrustedPlace;
        return false;
    }
    // The digit-key comparison of any two values (raw forms, zero, negatives). The operands
    // are taken where they lie (a comparison's operands are references, so nothing is copied
    // on the way), and nothing else is read, so a caller's loop keeps its values in registers.
    [[gnu::pure]] static int CompareByDigits(const IdleCurrency& left, const IdleCurrency& right);
    [[noreturn]] static void ThrowDivideByZero();
    [[noreturn]] static void ThrowMantissaOverflow();

    static constexpr IdleCurrency FromNumber(double value) {
        if (!(value - value == 0)) currency_detail::ThrowNotFinite();
        int e = 0;
        while (value >= 1) {
            value /= 10;
            ++e;
        }
        return IdleCurrency(value, e);
    }
    static constexpr IdleCurrency FromLongDouble(long double value) {
        if (!(value - value == 0)) currency_detail::ThrowNotFinite();
        int e = 0;
        while (value >= 1) {
            value /= 10;
            ++e;
        }
        return IdleCurrency(static_cast<double>(value), e);
    }

    double m_value = 0.0;
    int m_exp = 0;
};

static_assert(sizeof(IdleCurrency) == 16);
static_assert(std::is_trivially_copyable_v<IdleCurrency>);

inline constexpr IdleCurrency IdleCurrency::Zero{};
inline constexpr IdleCurrency IdleCurrency::Max{IdleCurrency::kMaxMantissa, std::numeric_limits<int>::max()};

}  // namespace lw
