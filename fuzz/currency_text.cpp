// fuzz-link: lw_currency
// Fuzzes the stored text form's parser and every text form of what it reads: nothing may
// crash, hang or trip a sanitizer, and a parsed value must survive its own save form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "currency/IdleCurrency.h"
#include "currency/IdleCurrencyExtension.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lw::IdleCurrency fallback(0.5, 3);
    const lw::IdleCurrency v = lw::IdleCurrencyExtension::SetValueFromString(text, fallback);

    const lw::IdleCurrencyToShortString shortForm;
    const lw::IdleCurrencyToShortStringWithRound roundForm;
    (void)shortForm.ToReadbleString(v);
    (void)roundForm.ToReadbleString(v);
    (void)v.ToString();
    (void)v.GetDebugText();
    (void)lw::IdleCurrency::Format(v);
    (void)lw::IdleCurrency::Compare(v, fallback);
    (void)v.RealValue();

    const lw::IdleCurrency again =
        lw::IdleCurrencyExtension::SetValueFromString(v.GetStringForSave(), fallback);
    if (!again.Equals(v)) std::abort();
    return 0;
}
