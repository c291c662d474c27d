#include "currency/IdleCurrencyToShortString.h"

#include <cstring>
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

}  // namespace

std::string IdleCurrencyToShortString::Short(IdleCurrency v, int decimals) {
    const IdleCurrency::DisplayForm d = v.ToDisplayForm();
    if (d.exp == 0 && d.mantissa < 0.001) return "0";
    char buf[64];
    std::memset(buf, 0, kSmall);  // every byte copied is a written one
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
