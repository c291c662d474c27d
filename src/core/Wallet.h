#pragma once
#include "currency/IdleCurrency.h"
#include "platform/base/Event.h"

namespace lw {

// One change of the wallet: which balance, and the signed amount added (below zero: a spending).
struct WalletChange {
    enum class Balance { Money, BizCoin };
    Balance balance = Balance::Money;
    IdleCurrency added;
    bool IsSpending() const { return added.Sign() < 0; }
};

// The player's money and business coins. Every change adds a signed amount and never leaves a
// balance below zero (a payment adds the negated price, a refresh adds zero), then raises `changed`
// once, with the new balance in place. Owned by the game manager; the gameplay screen's setters are
// the entry points, and its HUD, the money cues and the purchase sound and save listen.
class Wallet {
public:
    const IdleCurrency& Money() const { return money_; }
    const IdleCurrency& BizCoin() const { return bizCoin_; }

    void AddMoney(const IdleCurrency& amount);
    // Money to exactly `amount`, raised as the amount added to nothing.
    void SetMoney(const IdleCurrency& amount);
    void AddBizCoin(const IdleCurrency& amount);
    // Both balances to zero, raising nothing (a new game replacing a half-restored one).
    void Reset();

    // balance + amount, or zero when that is below zero.
    static IdleCurrency ClampedSum(const IdleCurrency& balance, const IdleCurrency& amount);

    Event<const WalletChange&> changed;

private:
    IdleCurrency money_ = IdleCurrency(0, 0);
    IdleCurrency bizCoin_ = IdleCurrency(0, 0);
};

}  // namespace lw
