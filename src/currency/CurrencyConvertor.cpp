#include "currency/CurrencyConvertor.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace lw {
namespace {

struct Row {
    int thresholdExp;  // n ≥ 10^thresholdExp
    int divisorExp;
    int decimals;
    const char* letters;
};

constexpr std::array<Row, 14> kRows{{
    {23, 21, 1, "SX"},
    {21, 21, 2, "SX"},
    {20, 18, 1, "QU"},
    {18, 18, 2, "QU"},
    {17, 15, 1, "Q"},
    {15, 15, 2, "Q"},
    {14, 12, 1, "T"},
    {12, 12, 2, "T"},
    {11, 9, 1, "B"},
    {9, 9, 2, "B"},
    {8, 6, 1, "M"},
    {6, 6, 2, "M"},
    {5, 3, 1, "k"},
    {4, 3, 2, "k"},
}};

// 10^e exactly (every power used here fits a long double's 64-bit mantissa).
long double Pow10L(int e) {
    long double p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    return p;
}

// A whole long double in decimal, without a sign for zero. From 10^19 on, its first 17
// significant digits (all that the game's amounts, doubles, hold; and all that every platform's
// printf gives of a long double: the browser's prints one as a double) are written and zeros
// after them, not the binary value's exact expansion (1e300 is not 1000000000000000000052504…).
std::string WholeText(long double whole) {
    char buf[64];
    if (whole == 0) return "0";
    if (!(std::fabs(whole) >= 1e19L)) {
        std::snprintf(buf, sizeof buf, "%.0Lf", whole);
        return buf;
    }
    if (std::isinf(whole)) return whole < 0 ? "-Infinity" : "Infinity";
    std::snprintf(buf, sizeof buf, "%.16Le", whole);  // "-d.ddddddddddddddddde+XX"
    const std::string text = buf;
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    const auto exponent = static_cast<std::size_t>(std::stol(text.substr(e + 1)));
    digits.resize(exponent + 1, '0');
    return (whole < 0 ? "-" : "") + digits;
}

}  // namespace

std::string CurrencyConvertor::FormatNumberCurrency(long double n) {
    if (std::isnan(n)) return "NaN";
    for (const Row& row : kRows) {
        if (!(n >= Pow10L(row.thresholdExp))) continue;
        // n / divisor rounded to the row's decimals: a whole count of 10^-decimals units.
        const long double units = std::roundl(n / Pow10L(row.divisorExp - row.decimals));
        std::string digits = WholeText(units);
        if (digits.size() <= static_cast<std::size_t>(row.decimals)) {
            digits.insert(0, static_cast<std::size_t>(row.decimals) + 1 - digits.size(), '0');
        }
        std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(row.decimals));
        std::string frac = digits.substr(whole.size());
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
        return whole + (frac.empty() ? "" : "." + frac) + row.letters;
    }
    return WholeText(std::roundl(n));
}

}  // namespace lw
