/*
 * Holds the parts of the amount type that need not be inline: display form, text, comparison by
 * digits, and conversion to built-in numbers. The header's comparison settles clearly different
 * normal amounts itself and falls back on the digit keys here for near-equal, raw, zero or
 * negative ones. Conversions go through RealValue after testing for a zero mantissa, and name the
 * failing amount with GetDebugText when it does not fit.
 */
#include "currency/IdleCurrency.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>

#include "currency/IdleCurrencyExtension.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/NumberPattern.h"

namespace lw {

namespace currency_detail {

double Pow10Slow(std::int64_t n) { return std::pow(10.0, static_cast<double>(n)); }

// Not constexpr, so a constant expression that reaches this call fails to compile instead of
// throwing at run time.
void ThrowNotFinite() { throw std::domain_error("IdleCurrency: the number is not finite"); }

}  // namespace currency_detail

std::shared_ptr<IIdleCurrencyFormatter> IdleCurrency::currencyFormatter =
    std::make_shared<IdleCurrencyToShortString>();

namespace {

// Gives the shortest text that reads back as the same double. That takes at most 24 characters, so
// the buffer cannot run out and the error code needs no test.
std::string Shortest(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A positive amount as (exponent, 15 digits) with 0.1 ≤ digits × 10^-15 < 1.
struct DigitKey {
    // The defaulted comparison goes through the fields in declaration order, so the exponent must
    // stay ahead of the digits.
    std::int64_t exp;
    std::uint64_t digits;
    auto operator<=>(const DigitKey&) const = default;
};

// m > 0; the value's 15 significant digits and their decimal exponent.
DigitKey KeyOf(double m, std::int64_t e) {
    // An infinite mantissa has no digits to round; this key sorts above that of any finite amount,
    // whatever the exponent.
    if (m == std::numeric_limits<double>::infinity()) return {std::numeric_limits<std::int64_t>::max(), 0};
    // Raw forms of one amount meet here: (825, 0) gives exponent 0 + 3 and (0.825, 3) gives 3 + 0,
    // both with digits 825000000000000.
    const NumberPattern::Significant sig = NumberPattern::Round15(m);
    return {e + sig.exp10, sig.digits};
}

template <class T>
T ToWhole(IdleCurrency v, double lo, double hi, bool hiIncluded, const char* target) {
    // Zero goes first because RealValue looks at the exponent alone when it is above 307, and
    // would give the largest double for (0, 400).
    if (v.Value() == 0) return T{0};
    const double r = v.RealValue();
    // The range is tested before truncation, so 255.5 does not fit in uint8 and -0.5 fits no
    // unsigned type. NaN fails the test and throws too.
    if (r >= lo && (hiIncluded ? r <= hi : r < hi)) return static_cast<T>(r);
    throw std::overflow_error("IdleCurrency " + v.GetDebugText() + " does not fit in " + target);
}

}  // namespace

double IdleCurrency::RealValue() const {
    if (m_exp > 307) return std::numeric_limits<double>::max();
    return m_value * currency_detail::Pow10(m_exp);
}

// Works in 64 bits, so the exponent can pass int's range on the way; Format narrows it. For
// example (0.12345, 7) walks to 123.45 with n = 4, is shifted to 1234.5 with n = 3, and comes out
// as 1.2345 with exponent 6.
IdleCurrency::DisplayForm IdleCurrency::ToDisplayForm() const {
    double m = m_value;
    const std::int64_t e = m_exp;
    const auto finish = [](double r) -> DisplayForm {
        if (r >= 1000) return {r / 1000, 3};
        return {r, 0};
    };
    if (m < 1 && e <= 3) return finish(m * currency_detail::Pow10(e));
    std::int64_t n = e;
    // A positive mantissa reaches 100 within a few hundred steps; zero and negative ones never
    // do, and after 700 steps they are ±0 or -∞ for good, so the rest of the walk is skipped.
    int steps = 0;
    while (m < 100 && n > 3 && steps < 700) {
        m *= 10;
        --n;
        ++steps;
    }
    // Ends where the skipped walk would have: without the step limit it stops at n = 3.
    if (m < 100 && n > 3) n = 3;
    if (n < 3) return finish(m * currency_detail::Pow10(n));
    // n is at least 3 here, so k is 0, 1 or 2. A mantissa from the walk is below 1000, so the
    // shift keeps it below 100000 and one division by 1000 is enough afterwards.
    const std::int64_t k = n % 3;
    if (k != 0) {
        m *= currency_detail::kPow10[static_cast<std::size_t>(k)];
        n -= k;
    }
    if (m >= 1000) return {m / 1000, n + 3};
    return {m, n};
}

void IdleCurrency::Format() { *this = Format(*this); }

IdleCurrency IdleCurrency::Format(IdleCurrency a) {
    const DisplayForm d = a.ToDisplayForm();
    // The largest display exponent an int holds (a multiple of 3), with the largest mantissa below 1000.
    constexpr int kTop = std::numeric_limits<int>::max() - std::numeric_limits<int>::max() % 3;
    if (d.exp > kTop) [[unlikely]]
        return IdleCurrency(std::nextafter(1000.0, 0.0), kTop);
    if (d.exp < std::numeric_limits<int>::min()) [[unlikely]]
        return IdleCurrency();
    return IdleCurrency(d.mantissa, static_cast<int>(d.exp));
}

namespace {

// What a player reads: the formatter's text with its leading zero (".72" reads "0.72"), and "0"
// for an amount too small to show any digit.
std::string Shown(std::string text) {
    if (text.empty()) return "0";
    if (text[0] == '.') return "0" + text;
    if (text.size() > 1 && text[0] == '-' && text[1] == '.') return "-0" + text.substr(1);
    return text;
}

}  // namespace

std::string IdleCurrency::ToString() const {
    static const IdleCurrencyToShortString fallback;
    const IIdleCurrencyFormatter* f = currencyFormatter ? currencyFormatter.get() : &fallback;
    return Shown(f->ToReadbleString(*this));
}

std::string IdleCurrency::ToStringInCurrency(const IIdleCurrencyFormatter& overrideFormatter) const {
    return Shown(overrideFormatter.ToReadbleString(*this));
}

// Prints the raw fields without the replaceable formatter, so error messages show exactly what is
// stored.
std::string IdleCurrency::GetDebugText() const {
    return "value - " + Shortest(m_value) + ", Exp - " + std::to_string(m_exp);
}

std::string IdleCurrency::GetStringForSave() const { return IdleCurrencyExtension::GetStringForSave(*this); }

IdleCurrency IdleCurrency::SetValueFromString(std::string_view s, IdleCurrency fallback) {
    return IdleCurrencyExtension::SetValueFromString(s, fallback);
}

bool IdleCurrency::Equals(IdleCurrency other) const {
    // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, unlike == on doubles.
    return std::bit_cast<std::uint64_t>(m_value) == std::bit_cast<std::uint64_t>(other.m_value) &&
           m_exp == other.m_exp;
}

std::size_t IdleCurrency::GetHashCode() const {
    // Through unsigned first, so a negative exponent is not sign-extended over the upper half of a
    // 64-bit hash.
    return std::hash<double>{}(m_value) ^ static_cast<std::size_t>(static_cast<unsigned>(m_exp));
}

int IdleCurrency::CompareByDigits(const IdleCurrency& left, const IdleCurrency& right) {
    const int ls = left.Sign();
    const int rs = right.Sign();
    // Differing signs settle the order, and two zeros are equal whatever their exponents, so KeyOf
    // only ever gets a positive mantissa.
    if (ls != rs) return ls < rs ? -1 : 1;
    if (ls == 0) return 0;
    const DigitKey lk = KeyOf(std::fabs(left.m_value), left.m_exp);
    const DigitKey rk = KeyOf(std::fabs(right.m_value), right.m_exp);
    const int c = lk < rk ? -1 : (rk < lk ? 1 : 0);
    // Keys order magnitudes, so the result flips below zero: 0.5 is under 0.7, but -0.5 is above
    // -0.7.
    return ls > 0 ? c : -c;
}

void IdleCurrency::ThrowDivideByZero() { throw DivideByZeroError("IdleCurrency: division by zero"); }

// Raw operands can get here: (1e200, 0) times (1e200, 0) has an infinite mantissa, which dividing
// by 10 would never bring below 1.
void IdleCurrency::ThrowMantissaOverflow() {
    throw std::overflow_error("IdleCurrency: the mantissa overflowed to infinity");
}

IdleCurrency::operator double() const {
    if (m_value == 0) return 0.0;
    // From 308 on RealValue would return the largest double as if it were the amount, so that
    // range must throw instead.
    if (m_exp < 308) return RealValue();
    throw std::overflow_error("IdleCurrency " + GetDebugText() + " does not fit in double");
}

IdleCurrency::operator float() const {
    if (m_value == 0) return 0.0f;
    if (m_exp < 38) return static_cast<float>(RealValue());
    throw std::overflow_error("IdleCurrency " + GetDebugText() + " does not fit in float");
}

IdleCurrency::operator std::uint8_t() const { return ToWhole<std::uint8_t>(*this, 0, 255, true, "uint8"); }
IdleCurrency::operator std::uint16_t() const {
    return ToWhole<std::uint16_t>(*this, 0, 65535, true, "uint16");
}
IdleCurrency::operator char16_t() const { return ToWhole<char16_t>(*this, 0, 65535, true, "char16"); }
IdleCurrency::operator std::int16_t() const {
    return ToWhole<std::int16_t>(*this, -32768, 32767, true, "int16");
}
IdleCurrency::operator std::int32_t() const {
    return ToWhole<std::int32_t>(*this, -2147483648.0, 2147483647.0, true, "int32");
}
// `long` is 64 bits on the desktop and 32 in wasm: the range follows the type.
IdleCurrency::operator long() const {
    if constexpr (sizeof(long) == 4) return ToWhole<long>(*this, -2147483648.0, 2147483647.0, true, "int32");
    return ToWhole<long>(*this, -0x1p63, 0x1p63, false, "int64");
}
IdleCurrency::operator long long() const {
    // The largest int64, 2^63 - 1, is not a double and would round up to 2^63, so the bound is
    // 2^63 itself, excluded. Limits of 32 bits and fewer are exact doubles and can be included.
    return ToWhole<long long>(*this, -0x1p63, 0x1p63, false, "int64");
}
IdleCurrency::operator std::uint32_t() const {
    return ToWhole<std::uint32_t>(*this, 0, 4294967295.0, true, "uint32");
}
IdleCurrency::operator unsigned long() const {
    if constexpr (sizeof(unsigned long) == 4)
        return ToWhole<unsigned long>(*this, 0, 4294967295.0, true, "uint32");
    return ToWhole<unsigned long>(*this, 0, 0x1p64, false, "uint64");
}
IdleCurrency::operator unsigned long long() const {
    return ToWhole<unsigned long long>(*this, 0, 0x1p64, false, "uint64");
}

}  // namespace lw
