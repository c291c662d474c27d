#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Wallet.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

// Each change raises one event, after the clamped balance is in place; a reset raises none.
TEST(Wallet, EveryChangeRaisesOnceWithTheNewBalanceInPlace) {
    Wallet wallet;
    std::vector<std::string> seen;
    Subscription token = wallet.changed.Subscribe([&](const WalletChange& c) {
        const bool money = c.balance == WalletChange::Balance::Money;
        seen.push_back(std::string(money ? "money " : "biz ") +
                       std::to_string(static_cast<int>(c.added.RealValue())) + " -> " +
                       (money ? wallet.Money() : wallet.BizCoin()).ToString() +
                       (c.IsSpending() ? " spent" : ""));
    });
    wallet.AddMoney(IdleCurrency(100));
    wallet.AddMoney(IdleCurrency(-30));
    wallet.AddMoney(IdleCurrency(-500));  // more than the balance: zero
    wallet.SetMoney(IdleCurrency(7));
    wallet.AddBizCoin(IdleCurrency(5));
    wallet.AddBizCoin(IdleCurrency(0));  // a refresh
    wallet.Reset();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"money 100 -> 100", "money -30 -> 70 spent", "money -500 -> 0 spent",
                                        "money 7 -> 7", "biz 5 -> 5", "biz 0 -> 5"}));
    EXPECT_EQ(wallet.Money(), IdleCurrency(0, 0));
    EXPECT_EQ(wallet.BizCoin(), IdleCurrency(0, 0));
}

// The gameplay screen's setters go through the game manager's wallet: its balance, the HUD's copy
// into the saved record and a spending's save request follow every change.
TEST(Wallet, TheGameplaySettersChangeTheManagersWallet) {
    test::GameFixture f;
    f.Boot();
    f.SetMoney(IdleCurrency(50));
    EXPECT_EQ(f.Manager().wallet.Money(), IdleCurrency(50));
    EXPECT_EQ(f.Data().userMoney, IdleCurrency(50));
    f.View().AddBizCoin(IdleCurrency(3));
    EXPECT_EQ(f.Manager().wallet.BizCoin(), f.Data().bizCoins);
    f.Manager().wallet.AddMoney(IdleCurrency(-20));
    EXPECT_EQ(f.View().income(), IdleCurrency(30)) << "the screen reads the wallet";
    EXPECT_EQ(f.Data().userMoney, IdleCurrency(30))
        << "a change made on the wallet itself reaches the HUD's copy";
}

}  // namespace
}  // namespace lw
