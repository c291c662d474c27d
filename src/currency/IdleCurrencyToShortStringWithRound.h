#pragma once
#include <array>
#include <string>
#include <string_view>

#include "currency/IIdleCurrencyFormatter.h"
#include "currency/IdleCurrency.h"

namespace lw {

// The short form for the money and business-coin counters: below one thousand the amount is a
// whole number (a fraction of one half or more rounds up; 999.5 shows 1000); from one thousand
// on it is exactly the short form (1K). The counters' setters make one per use.
class IdleCurrencyToShortStringWithRound : public IIdleCurrencyFormatter {
public:
    static constexpr std::array<std::string_view, 4> PremitiveAlphapets{"K", "M", "B", "T"};
    static constexpr std::string_view FutureAlphapets = "abcdefghijklmnopqrstuvwxyz";

    std::string ToReadbleString(IdleCurrency v) const override { return Formater(v, "#.##"); }

    // pattern applies from one thousand on; see IdleCurrencyToShortString::Formater.
    std::string Formater(IdleCurrency v, std::string_view pattern) const;
};

}  // namespace lw
