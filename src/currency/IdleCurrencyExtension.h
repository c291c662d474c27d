#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "currency/IdleCurrency.h"
#include "platform/store/IPreferenceStore.h"

namespace lw {

// The text form of an amount, "mantissa#exp" (0.825#3), for single preference values.
// The mantissa is written in its shortest round-trip decimal form; both parts use a point as
// the decimal separator whatever the locale.
class IdleCurrencyExtension {
public:
    static std::string GetStringForSave(IdleCurrency v);

    // "mantissa" or "mantissa#exp": the mantissa a finite decimal number with an optional sign
    // and exponent, the exponent an int (0 when absent). The pair is kept as read (raw form):
    // "12" is (12, 0). Nothing on failure: no number, bad characters (blanks included), a
    // second "#", overflow.
    static std::optional<IdleCurrency> TryParse(std::string_view s);
    // TryParse, or fallback on any failure; never throws.
    static IdleCurrency SetValueFromString(std::string_view s, IdleCurrency fallback);
    static IdleCurrency ConvertStringToIdleCurrency(std::string_view s, IdleCurrency fallback) {
        return SetValueFromString(s, fallback);
    }

    // The text under key parsed by SetValueFromString; fallback when the key is absent or holds
    // no text.
    static IdleCurrency LoadIdleCurrencyFromPreference(const IPreferenceStore& store, std::string_view key,
                                                       IdleCurrency fallback);
    // Stores GetStringForSave(v) as the text of key.
    static void SaveIdleCurrencyFromPreference(IPreferenceStore& store, std::string_view key, IdleCurrency v);
};

}  // namespace lw
