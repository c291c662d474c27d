#pragma once
#include <string>

namespace lw {

class IdleCurrency;

// Turns an amount into the text a player reads. Implementations are stateless and may be
// shared; IdleCurrency::currencyFormatter holds the process-wide one used by ToString().
class IIdleCurrencyFormatter {
public:
    virtual ~IIdleCurrencyFormatter() = default;
    virtual std::string ToReadbleString(IdleCurrency v) const = 0;
};

}  // namespace lw
