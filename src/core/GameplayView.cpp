/*
 * Carries changes of the player's balances to the screen, the saved record and the game's cues.
 * Money and business coins go into the wallet, whose change event comes back through the
 * subscriptions made in the constructor. Gems have no such event, so AddGem does the storing,
 * drawing and spending reaction itself. Between money changes the only state kept here is whether
 * the prestige threshold was already reached.
 */
#include "core/GameplayView.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/StationTable.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"

namespace lw {

GameplayView::GameplayView(std::string widgetName, GameManager& manager)
    : BaseScreen(std::move(widgetName)), manager_(manager) {
    Wallet& wallet = manager_.wallet;
    // The order matters: GameData holds the new balance before the cues run and before a spending
    // asks for a save. The callbacks capture this screen, so their subscriptions are kept as its
    // members.
    hud_ = wallet.changed.Subscribe([this](const WalletChange& c) { ShowBalances(c); });
    cues_ = wallet.changed.Subscribe([this](const WalletChange& c) { MoneyCues(c); });
    spending_ = wallet.changed.Subscribe([this](const WalletChange& c) {
        if (c.IsSpending()) Spent();
    });
}

// Returns a copy, unlike the two getters below, whose references follow the wallet's later
// changes.
IdleCurrency GameplayView::gem() const { return manager_.Database().gameData.userGems; }
const IdleCurrency& GameplayView::income() const { return manager_.wallet.Money(); }
const IdleCurrency& GameplayView::bizCoin() const { return manager_.wallet.BizCoin(); }

void GameplayView::AddIncome(const IdleCurrency& amount) { manager_.wallet.AddMoney(amount); }

void GameplayView::SetIncome(const IdleCurrency& amount) { manager_.wallet.SetMoney(amount); }

void GameplayView::AddBizCoin(const IdleCurrency& amount) { manager_.wallet.AddBizCoin(amount); }

void GameplayView::ShowBalances(const WalletChange& change) {
    GameData& data = manager_.Database().gameData;
    // Anything that is not Money is taken as business coins, so a third balance kind would need
    // its own branch. The copy into GameData does not depend on the text widget being there.
    if (change.balance == WalletChange::Balance::Money) {
        if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income());
        data.userMoney = income();
    } else {
        if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin());
        data.bizCoins = bizCoin();
    }
}

void GameplayView::MoneyCues(const WalletChange& change) {
    if (change.balance != WalletChange::Balance::Money) return;
    LoomPurchaseCues();
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    if (cues.IsMachineScreenOpen()) cues.RefreshMachineScreenButtons(income());
    PrestigeCue();
}

void GameplayView::AddGem(const IdleCurrency& amount) {
    IdleCurrency& gems = manager_.Database().gameData.userGems;
    gems = Wallet::ClampedSum(gems, amount);
    if (gemText) gemText->text = gems.ToString();
    // The sign of the requested amount decides, not the resulting balance: adding zero only
    // redraws the text.
    if (amount.Sign() < 0) Spent();
}

void GameplayView::Spent() {
    manager_.hooks.Feedback().PlayPurchase();
    manager_.RequestSave();
}

void GameplayView::ResetBalances() {
    manager_.wallet.Reset();
    // Forgotten so that the next game's first rise to the threshold counts as a crossing again.
    prestigeReached_ = false;
    if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income());
    if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin());
}

void GameplayView::LoomPurchaseCues() {
    GameData& data = manager_.Database().gameData;
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    const int prestigeIndex = manager_.Database().prestigeData.index;
    // One loom is handled per change, the first still locked. Loom 3 gets its turn only at
    // prestige index exactly 1 with looms 1 and 2 unlocked; at index 0 or 2 no branch runs then.
    if (!data.loomMachineUnlock_1) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_1));
        if (!loom) return;
        if (income() >= loom->machineUnlockPrice) {
            cues.ActivateLoomTopBarEntry();
            cues.ShowLoomArrow(1, true);
            // Reached on every money change while loom 1 is affordable and locked, so arming must
            // tolerate repeated calls.
            if (prestigeIndex == 0) manager_.hooks.Tutorial().ArmLoomPurchaseTutorial();
        } else {
            // Only the arrow is withdrawn when money falls below the price; the top bar entry is
            // not taken back here.
            cues.ShowLoomArrow(1, false);
        }
    } else if (!data.loomMachineUnlock_2) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_2));
        if (loom) cues.ShowLoomArrow(2, income() >= loom->machineUnlockPrice);
    } else if (prestigeIndex == 1 && !data.loomMachineUnlock_3) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_3));
        if (!loom) return;
        if (income() >= loom->machineUnlockPrice) {
            cues.ShowLoom3BasePlate();
            cues.ShowLoomArrow(3, true);
        } else {
            cues.ShowLoomArrow(3, false);
        }
    }
}

void GameplayView::PrestigeCue() {
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    const bool reached = manager_.CanPrestige() && income() >= manager_.GetPrestigeUpdateValue();
    cues.ShowPrestigeIcon(reached);
    const bool crossed = reached && !prestigeReached_;
    // Stored before the early return, so a fall below the threshold is remembered too. With a
    // threshold of 100, money going 90, 110, 120, 80, 105 crosses at 110 and again at 105, but not
    // at 120.
    prestigeReached_ = reached;
    if (!crossed) return;
    // Once per crossing of the threshold, not on every change of money above it.
    GameDatabase& db = manager_.Database();
    // The raw pointer is tested because Tutorial() would hand back the do-nothing default, and the
    // start would be logged with no tutorial to run.
    if (db.prestigeData.index == 0 && manager_.hooks.tutorial &&
        db.tutorialProgress.prestigeTutorialData.tutorialStatus == TutorialStatus::notReadyForStart) {
        Log::Info("Start Prastige Tutorial");
        manager_.hooks.Tutorial().StartPrestigeTutorial();
    }
}

void GameplayView::PrepareIn(const ScreenData& data) {
    BaseScreen::PrepareIn(data);
    // The balances as they stand (a new game sets its gems without the setter).
    if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income());
    if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin());
    if (gemText) gemText->text = gem().ToString();
    manager_.hooks.Upgrades().Load();
    // Both are checked because calling an empty std::function throws.
    if (splashEffect && splashImage) splashEffect(splashImage);
}

}  // namespace lw
