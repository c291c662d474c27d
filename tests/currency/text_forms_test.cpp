/*
 * Checks the strings that amounts turn into and the strings they are read back from. Tables of
 * amounts are run through the two short formatters, through the ToString calls built over them and
 * through CurrencyConvertor for plain numbers. The save tests go both ways: mantissa#exponent text
 * is parsed, written, and passed through a small in-memory preference store. One test replaces the
 * process-wide formatter that ToString reads, so it has to put the old one back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "currency/CurrencyConvertor.h"
#include "currency/IdleCurrency.h"
#include "currency/IdleCurrencyExtension.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"

namespace lw {
namespace {

// One amount and the text each formatter gives for it; 999.5 tells them apart, being "999.5" in
// one and "1000" in the other.
struct TextCase {
    IdleCurrency v;
    const char* shortText;
    const char* roundText;
};

// What a player reads (ToString, whatever the formatter): every figure with its leading zero, and
// a digit even for an amount the pattern rounds to nothing.
TEST(ShortForms, ShownAmountsKeepTheirLeadingZero) {
    const struct {
        IdleCurrency v;
        const char* shown;
    } cases[] = {
        {IdleCurrency(0.72), "0.72"},  {IdleCurrency(0.67), "0.67"}, {IdleCurrency(0.5, -1), "0.05"},
        {IdleCurrency(0.004, 0), "0"}, {IdleCurrency::Zero, "0"},    {IdleCurrency(0.12345, 5), "12.35K"},
        {IdleCurrency(0.1, 1), "1"},
    };
    const IdleCurrencyToShortStringWithRound roundForm;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.GetDebugText());
        // The formatter alone writes 0.5 as ".5" and 0.004 as an empty string, as the next test
        // expects, so the zero has to come from these two calls.
        EXPECT_EQ(c.v.ToString(), c.shown);
        EXPECT_EQ(c.v.ToStringInCurrency(), c.shown);
    }
    EXPECT_EQ(IdleCurrency(0.4, 0).ToStringInCurrency(roundForm), "0");
}

TEST(ShortForms, ShortAndRoundingForms) {
    // From 10^15 the suffix is two letters, the index (e - 15) / 3 split by 26: 0.5 × 10^481 shows
    // as 5 × 10^480, index 155 = 5 × 26 + 25, "fz". At 10^483 the text turns to a plain exponent.
    // The rounding form rounds to whole units without a suffix and keeps two decimals with one.
    const TextCase cases[] = {
        {IdleCurrency::Zero, "0", "0"},
        {IdleCurrency(0.0005, 0), "0", "0"},
        {IdleCurrency(0.004, 0), "", "0"},  // ≥ 0.001 but zero with two decimals
        {IdleCurrency(0.5, 0), ".5", "1"},
        {IdleCurrency(0.4, 0), ".4", "0"},
        {IdleCurrency(0.1, 1), "1", "1"},
        {IdleCurrency(0.9994, 3), "999.4", "999"},
        {IdleCurrency(0.9995, 3), "999.5", "1000"},
        {IdleCurrency(999.996, 0), "1000", "1000"},  // rounds up after the suffix was chosen
        {IdleCurrency(0.999996, 6), "1000K", "1000K"},
        {IdleCurrency(0.1, 4), "1K", "1K"},
        {IdleCurrency(0.12345, 5), "12.35K", "12.35K"},  // a decimal half goes up despite binary noise
        {IdleCurrency(0.123449, 5), "12.34K", "12.34K"},
        {IdleCurrency(0.5, 7), "5M", "5M"},
        {IdleCurrency(0.25, 10), "2.5B", "2.5B"},
        {IdleCurrency(0.5, 13), "5T", "5T"},
        {IdleCurrency(0.5, 16), "5aa", "5aa"},
        {IdleCurrency(0.5, 19), "5ab", "5ab"},
        {IdleCurrency(0.5, 91), "5az", "5az"},
        {IdleCurrency(0.5, 94), "5ba", "5ba"},
        {IdleCurrency(0.5, 481), "5fz", "5fz"},
        {IdleCurrency(0.15, 484), "1.5+e483", "1.5+e483"},
        {IdleCurrency(825, 0), "825", "825"},
        {IdleCurrency(1, 9), "1B", "1B"},
        {IdleCurrency(0.5, -2), ".01", "0"},
        {IdleCurrency(0.5, -1), ".05", "0"},
    };
    const IdleCurrencyToShortString shortForm;
    const IdleCurrencyToShortStringWithRound roundForm;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.v.GetDebugText());
        EXPECT_EQ(shortForm.ToReadbleString(c.v), c.shortText);
        EXPECT_EQ(roundForm.ToReadbleString(c.v), c.roundText);
    }
    // One decimal is taken from 12.345 itself; rounding the default text 12.35 a second time would
    // give 12.4K.
    EXPECT_EQ(shortForm.Formater(IdleCurrency(0.12345, 5), "#.#"), "12.3K");
    EXPECT_THROW(shortForm.Formater(IdleCurrency(0.5, 5), "0.00"), std::invalid_argument);
}

// The amounts at the edges of what the type holds: a raw mantissa whose display form would pass
// the exponent's range shows as the largest amount, and a negative one whose display mantissa
// runs out of range shows its magnitude after a minus sign, never infinity or an exponent
// beyond an int. Ordinary negatives keep the literal rules.
TEST(ShortForms, AmountsWhoseDisplayFormIsOutOfRange) {
    // The literal rules take -5 × 10^3 for a small amount, -5000 at exponent 0, and anything under
    // 0.001 there is "0". For -1 × 10^400 their scaling loop never reaches 100 and would overflow,
    // so the magnitude is shown instead: 10 × 10^399, index 128 = 4 × 26 + 24, "ey". 2147483646 is
    // the last multiple of 3 an int holds, hence the last exponent in the table.
    const TextCase cases[] = {
        {IdleCurrency(-5, 3), "0", "0"},
        {IdleCurrency(-1, 400), "-10ey", "-10ey"},
        {IdleCurrency(-0.5, 2147483647), "-5+e2147483646", "-5+e2147483646"},
        {IdleCurrency(1e308, 2147483647), "10+e2147483646", "10+e2147483646"},
        {IdleCurrency(9990, 2147483647), "10+e2147483646", "10+e2147483646"},
        {IdleCurrency::Max, "10+e2147483646", "10+e2147483646"},
        {IdleCurrency(0.5, 2147483647), "5+e2147483646", "5+e2147483646"},
    };
    const IdleCurrencyToShortString shortForm;
    const IdleCurrencyToShortStringWithRound roundForm;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.v.GetDebugText());
        EXPECT_EQ(shortForm.ToReadbleString(c.v), c.shortText);
        EXPECT_EQ(roundForm.ToReadbleString(c.v), c.roundText);
    }
}

TEST(ShortForms, ToStringUsesTheProcessWideFormatter) {
    // The two formatters write this amount differently, so each expectation below tells which of
    // them was used.
    const IdleCurrency v(0.9995, 3);
    EXPECT_EQ(v.ToString(), "999.5");
    EXPECT_EQ(v.ToStringInCurrency(IdleCurrencyToShortStringWithRound()), "1000");
    const auto saved = IdleCurrency::currencyFormatter;
    IdleCurrency::currencyFormatter = std::make_shared<IdleCurrencyToShortStringWithRound>();
    EXPECT_EQ(v.ToString(), "1000");
    // With no process-wide formatter set, the text falls back to the short form.
    IdleCurrency::currencyFormatter = nullptr;
    EXPECT_EQ(v.ToStringInCurrency(), "999.5");
    // EXPECT failures do not end the test, so this line is reached after one too, and later tests
    // do not inherit the null formatter.
    IdleCurrency::currencyFormatter = saved;
}

TEST(PlainNumberForm, ThresholdsAndRounding) {
    // Amounts below 10000 are whole numbers with halves away from zero. From there a suffix is
    // used, with two decimals for 12.345 (12.35k) but one for 123.456 (123.5k). SX is the last
    // suffix, so larger amounts pile up digits before it: 10^300 leaves 10^279.
    const std::pair<long double, const char*> cases[] = {
        {0, "0"},
        {0.4L, "0"},
        {1234.5L, "1235"},
        {-5.5L, "-6"},
        {5000, "5000"},
        {9999, "9999"},
        {10000, "10k"},
        {12000, "12k"},
        {12345, "12.35k"},
        {99999, "100k"},
        {123456, "123.5k"},
        {1000000, "1M"},
        {2500000000.0L, "2.5B"},
        {1e12L, "1T"},
        {1.25e14L, "125T"},
        {1e15L, "1Q"},
        {1.2345e18L, "1.23QU"},
        {1e21L, "1SX"},
        {1.25e23L, "125SX"},
    };
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(static_cast<double>(n));
        EXPECT_EQ(CurrencyConvertor::FormatNumberCurrency(n), text);
    }
    // Beyond a long double's 19 digits: its digits and zeros, not its binary expansion.
    EXPECT_EQ(CurrencyConvertor::FormatNumberCurrency(1e300L), "1" + std::string(279, '0') + "SX");
    EXPECT_EQ(CurrencyConvertor::FormatNumberCurrency(-1e40L), "-1" + std::string(40, '0'));  // "#0"
    EXPECT_EQ(CurrencyConvertor::ToCurrencyFormat(99999), "100k");
    EXPECT_EQ(CurrencyConvertor::ToCurrencyFormat(std::int64_t{3000000000}), "3B");
}

TEST(TextForm, ParsesOrFallsBack) {
    // No row that parses has this value, so a fallback returned by mistake cannot pass for a
    // parsed amount.
    const IdleCurrency fallback(0.7, 7);
    struct Case {
        const char* text;
        bool parses;
        double m;
        int e;
    };
    // A mantissa without "#" gets exponent 0, but a "#" needs a number on both sides. 1e400
    // overflows a double and 99999999999 an int; both give the fallback, not a clamped amount.
    const Case cases[] = {
        {"0.825#3", true, 0.825, 3}, {"12", true, 12, 0},
        {"-0.5#0", true, -0.5, 0},   {"0.5#-2", true, 0.5, -2},
        {"+5#+1", true, 5, 1},       {"1#1#1", false, 0, 0},     // one "#" at most
        {"0.825# 3", false, 0, 0},   {" 0.5#-2 ", false, 0, 0},  // no blanks
        {"0.825 #3", false, 0, 0},   {"1#3\n", false, 0, 0},
        {"1e-7#4", true, 1e-7, 4},   {".5#1", true, 0.5, 1},
        {"abc#3", false, 0, 0},      {"", false, 0, 0},
        {"#3", false, 0, 0},         {"1#", false, 0, 0},
        {"1#x", false, 0, 0},        {"1#1.5", false, 0, 0},
        {"1,5#2", false, 0, 0},      {"1e400#0", false, 0, 0},
        {"inf#0", false, 0, 0},      {"nan", false, 0, 0},
        {"0x10#1", false, 0, 0},     {"1#99999999999", false, 0, 0},
        {"--1#0", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const IdleCurrency v = IdleCurrencyExtension::SetValueFromString(c.text, fallback);
        EXPECT_TRUE(v.Equals(c.parses ? IdleCurrency(c.m, c.e) : fallback)) << v.GetDebugText();
        EXPECT_TRUE(IdleCurrency::SetValueFromString(c.text, fallback).Equals(v));
        EXPECT_TRUE(IdleCurrencyExtension::ConvertStringToIdleCurrency(c.text, fallback).Equals(v));
    }
}

TEST(TextForm, WritesShortestRoundTripMantissa) {
    EXPECT_EQ(IdleCurrency(0.825, 3).GetStringForSave(), "0.825#3");
    EXPECT_EQ(IdleCurrencyExtension::GetStringForSave(IdleCurrency(-0.5, -12)), "-0.5#-12");
    // The sum carries binary noise in its last digit. The saved text keeps it, since writing 0.825
    // would read back as a different double.
    const IdleCurrency noisy = IdleCurrency(800) + IdleCurrency(25);
    EXPECT_EQ(noisy.GetStringForSave(), "0.8250000000000001#3");
    for (const IdleCurrency v : {noisy, IdleCurrency(1e-300, 2147483647), IdleCurrency(123456789.125, -5)}) {
        EXPECT_TRUE(
            IdleCurrencyExtension::SetValueFromString(v.GetStringForSave(), IdleCurrency::Zero).Equals(v));
    }
}

// A store that keeps one kind of value per key, as the real ones do.
class MemoryStore : public IPreferenceStore {
public:
    // The maps compare plain std::string keys, so the view is copied for the lookup. A key held as
    // text is not found here.
    std::optional<int> FindInt(std::string_view key) const override {
        auto it = ints.find(std::string(key));
        return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<float> FindFloat(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> FindText(std::string_view key) const override {
        auto it = texts.find(std::string(key));
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<PrefKind> KindOf(std::string_view key) const override {
        if (texts.count(std::string(key))) return PrefKind::Text;
        if (ints.count(std::string(key))) return PrefKind::Int;
        return std::nullopt;
    }
    // The key leaves the other map first. Without that it would sit in both, and KindOf, which
    // looks at the texts first, would still report Text.
    void SetInt(std::string_view key, int value) override {
        texts.erase(std::string(key));
        ints[std::string(key)] = value;
    }
    void SetFloat(std::string_view, float) override {}
    void SetText(std::string_view key, std::string_view value) override {
        ints.erase(std::string(key));
        texts[std::string(key)] = std::string(value);
    }
    void DeleteKey(std::string_view key) override {
        ints.erase(std::string(key));
        texts.erase(std::string(key));
    }
    void DeleteAll() override {
        ints.clear();
        texts.clear();
    }
    void Flush() override {}
    void ForEachKey(const std::function<void(const std::string&, PrefKind)>&) const override {}

    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

TEST(TextForm, PreferenceStoreLoadAndSave) {
    MemoryStore store;
    const IdleCurrency fallback(0.5, 1);
    EXPECT_TRUE(
        IdleCurrencyExtension::LoadIdleCurrencyFromPreference(store, "money", fallback).Equals(fallback));
    IdleCurrencyExtension::SaveIdleCurrencyFromPreference(store, "money", IdleCurrency(0.825, 3));
    EXPECT_EQ(store.texts.at("money"), "0.825#3");
    EXPECT_TRUE(IdleCurrencyExtension::LoadIdleCurrencyFromPreference(store, "money", fallback)
                    .Equals(IdleCurrency(0.825, 3)));
    store.SetText("money", "garbage");
    EXPECT_TRUE(
        IdleCurrencyExtension::LoadIdleCurrencyFromPreference(store, "money", fallback).Equals(fallback));
    // Storing an int removes the text under the key, so the load meets a value of the wrong kind
    // and must give the fallback.
    store.SetInt("money", 5);
    EXPECT_TRUE(
        IdleCurrencyExtension::LoadIdleCurrencyFromPreference(store, "money", fallback).Equals(fallback));
}

}  // namespace
}  // namespace lw
