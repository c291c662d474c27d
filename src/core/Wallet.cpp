/*
 * Keeps both balances at zero or above by passing each addition through ClampedSum before
 * listeners are told.
 */
#include "core/Wallet.h"

namespace lw {

IdleCurrency Wallet::ClampedSum(const IdleCurrency& balance, const IdleCurrency& amount) {
    IdleCurrency sum = balance + amount;
    if (sum.Sign() < 0) return IdleCurrency(0, 0);
    return sum;
}

void Wallet::AddMoney(const IdleCurrency& amount) {
    money_ = ClampedSum(money_, amount);
    // Carries the amount asked for, not the clamped difference: adding -8 to a balance of 5 leaves
    // 0 and reports -8.
    changed.Invoke({WalletChange::Balance::Money, amount});
}

void Wallet::SetMoney(const IdleCurrency& amount) {
    money_ = IdleCurrency(0, 0);
    AddMoney(amount);
}

void Wallet::AddBizCoin(const IdleCurrency& amount) {
    bizCoin_ = ClampedSum(bizCoin_, amount);
    changed.Invoke({WalletChange::Balance::BizCoin, amount});
}

void Wallet::Reset() {
    money_ = IdleCurrency(0, 0);
    bizCoin_ = IdleCurrency(0, 0);
}

}  // namespace lw
