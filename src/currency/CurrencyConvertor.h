#pragma once
#include <cstdint>
#include <string>

namespace lw {

// The plain-number form for ordinary counts (seconds and the like): 5000, 12k, 123.5k, 1M,
// 2.5B … with fixed thresholds up to SX (10^21). Static; nothing it formats with is state.
// A long double stands in for the decimal of saved data.
class CurrencyConvertor {
public:
    CurrencyConvertor() = delete;

    // Rows, first match decides: ≥ 10^23 → n / 10^21 as "0.#SX", ≥ 10^21 → "0.##SX", and so on
    // down through QU (10^18), Q (10^15), T, B, M and k (10^3, ≥ 10^4); otherwise n as "#0".
    // Decimals round halves away from zero; trailing decimal zeros are dropped.
    static std::string FormatNumberCurrency(long double n);
    static std::string ToCurrencyFormat(int n) { return FormatNumberCurrency(static_cast<long double>(n)); }
    static std::string ToCurrencyFormat(std::int64_t n) {
        return FormatNumberCurrency(static_cast<long double>(n));
    }
    static std::string ToCurrencyFormat(long double n) { return FormatNumberCurrency(n); }
};

}  // namespace lw
