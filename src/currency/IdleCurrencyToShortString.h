#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "currency/IIdleCurrencyFormatter.h"
#include "currency/IdleCurrency.h"

namespace lw {

// The default short form of an amount: up to three integer digits and two decimals, then
// K, M, B, T, a two-letter code aa … fz for 10^15 … 10^480, or "+e" and the exponent beyond.
// Stateless; IdleCurrency::currencyFormatter holds the process-wide instance.
class IdleCurrencyToShortString : public IIdleCurrencyFormatter {
public:
    static constexpr std::array<std::string_view, 4> PremitiveAlphapets{"K", "M", "B", "T"};
    static constexpr std::string_view FutureAlphapets = "abcdefghijklmnopqrstuvwxyz";

    std::string ToReadbleString(IdleCurrency v) const override;

    // pattern: "#" optionally followed by "." and up to six "#" (the game uses "#.##").
    // Throws std::invalid_argument for any other pattern.
    std::string Formater(IdleCurrency v, std::string_view pattern) const;

    // The suffix of display exponent e (0 or a multiple of 3), written after the digits.
    static std::string Suffix(std::int64_t e);
    // The short form with `decimals` decimals (2 for "#.##").
    static std::string Short(IdleCurrency v, int decimals);
    // The count of decimals of a "#.##"-style pattern.
    static int PatternDecimals(std::string_view pattern);
    // For the amounts whose display form is out of range (a mantissa that is not finite, an
    // exponent beyond the int's): a negative one gives its magnitude and sets `negative` (shown
    // after a minus sign, never as "-Infinity"); one beyond the largest amount gives
    // IdleCurrency::Max. Any other amount is returned as it is (negatives included: they keep
    // the literal rules, "0" below 0.001 at exponent 0).
    static IdleCurrency Showable(IdleCurrency v, bool& negative);
    // A cheap test on the raw fields: false for every amount whose display form is in range
    // (true for some others too); only then is Showable worth asking.
    static bool MayBeOutOfRange(IdleCurrency v) {
        return (v.Value() < 0 && v.Exp() > 300) || v.Exp() > std::numeric_limits<int>::max() - 400 ||
               !(v.Value() > -1e300 && v.Value() < 1e300);
    }
    // "-" before `magnitude`, unless that shows nothing or zero.
    static std::string Signed(bool negative, std::string magnitude);
};

}  // namespace lw
