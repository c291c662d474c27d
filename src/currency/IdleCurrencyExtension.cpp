/*
 * Turns an amount into "mantissa#exp" text and back, and keeps that text under a key in a
 * preference store. Loading goes from the store through SetValueFromString to TryParse, which
 * splits at "#" and parses each half strictly; a failure in either half rejects the whole text, so
 * the caller's fallback is returned rather than a partly read amount. Nothing is normalised on
 * either path, so both fields come back as they were written.
 */
#include "currency/IdleCurrencyExtension.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace lw {
namespace {

// A leading "+" is allowed; from_chars accepts "-" itself.
std::string_view DropPlus(std::string_view s) {
    // The sign test on s[1] keeps "+-5" from being read as -5. A lone "+" stays and fails in
    // from_chars.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

std::optional<double> ParseMantissa(std::string_view s) {
    s = DropPlus(s);
    if (s.empty()) return std::nullopt;
    // Only digits, a point, signs and an exponent mark: no "inf", "nan" or hex forms.
    for (const char c : s) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "1.2.3" or "1.5e"; "1e999" fails through ec.
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> ParseExponent(std::string_view s) {
    s = DropPlus(s);
    if (s.empty()) return std::nullopt;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string IdleCurrencyExtension::GetStringForSave(IdleCurrency v) {
    // Needs at most 36 characters: 24 for a shortest-form double, one "#" and 11 for an int, so
    // the to_chars results go unchecked.
    char buf[48];
    char* p = std::to_chars(buf, buf + sizeof buf, v.Value()).ptr;
    *p++ = '#';
    p = std::to_chars(p, buf + sizeof buf, v.Exp()).ptr;
    return std::string(buf, p);
}

std::optional<IdleCurrency> IdleCurrencyExtension::TryParse(std::string_view s) {
    const std::size_t hash = s.find('#');
    // Without a "#", hash is npos and substr takes the whole text.
    const auto mantissa = ParseMantissa(s.substr(0, hash));
    if (!mantissa) return std::nullopt;
    if (hash == std::string_view::npos) return IdleCurrency(*mantissa, 0);
    const std::string_view rest = s.substr(hash + 1);
    if (rest.find('#') != std::string_view::npos) return std::nullopt;  // one "#" at most
    // "5#" leaves an empty exponent here and is rejected, unlike plain "5".
    const auto exp = ParseExponent(rest);
    if (!exp) return std::nullopt;
    return IdleCurrency(*mantissa, *exp);
}

IdleCurrency IdleCurrencyExtension::SetValueFromString(std::string_view s, IdleCurrency fallback) {
    return TryParse(s).value_or(fallback);
}

IdleCurrency IdleCurrencyExtension::LoadIdleCurrencyFromPreference(const IPreferenceStore& store,
                                                                   std::string_view key,
                                                                   IdleCurrency fallback) {
    if (!store.HasKey(key)) return fallback;
    const auto text = store.FindText(key);
    return text ? SetValueFromString(*text, fallback) : fallback;
}

void IdleCurrencyExtension::SaveIdleCurrencyFromPreference(IPreferenceStore& store, std::string_view key,
                                                           IdleCurrency v) {
    store.SetText(key, GetStringForSave(v));
}

}  // namespace lw
