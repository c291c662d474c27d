#include "currency/IdleCurrencyToShortString.h"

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

std::string IdleCurrencyToShortString::Formater(IdleCurrency v, std::string_view pattern) const {
    return Short(v, PatternDecimals(pattern));
}

std::string IdleCurrencyToShortString::Short(IdleCurrency v, int decimals) {
    const IdleCurrency::DisplayForm d = v.ToDisplayForm();
    if (d.exp == 0 && d.mantissa < 0.001) return "0";
    char buf[64];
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
    return std::string(buf, p);
}

}  // namespace lw
