/*
 * Formats counter amounts as whole numbers below display exponent 3, and as pattern digits plus
 * suffix from there on.
 */
#include "currency/IdleCurrencyToShortStringWithRound.h"

#include <limits>

#include "currency/IdleCurrencyToShortString.h"
#include "currency/NumberPattern.h"

namespace lw {

std::string IdleCurrencyToShortStringWithRound::Formater(IdleCurrency v, std::string_view pattern) const {
    // Parsed first, so a bad pattern throws even for amounts that ignore it.
    const int decimals = IdleCurrencyToShortString::PatternDecimals(pattern);
    if (bool negative = false; IdleCurrencyToShortString::MayBeOutOfRange(v)) {
        if (const IdleCurrency shown = IdleCurrencyToShortString::Showable(v, negative);
            negative || !shown.Equals(v))
            return IdleCurrencyToShortString::Signed(negative, Formater(shown, pattern));
    }
    const IdleCurrency::DisplayForm d = v.ToDisplayForm();
    if (d.exp == 0 && d.mantissa < 0.001) return "0";
    // 0.4 gives "0" here; Hash without decimals would give empty text.
    if (d.exp < 3) return NumberPattern::HashZero(d.mantissa);
    return NumberPattern::Hash(d.mantissa, decimals) + IdleCurrencyToShortString::Suffix(d.exp);
}

}  // namespace lw
