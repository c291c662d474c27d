#include "core/GameplayView.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/StationTable.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"
#include "platform/base/Log.h"
#include "platform/ui/Text.h"

namespace lw {
namespace {

IdleCurrency ClampedSum(const IdleCurrency& balance, const IdleCurrency& amount) {
    IdleCurrency sum = balance + amount;
    if (sum.Sign() < 0) return IdleCurrency(0, 0);
    return sum;
}

}  // namespace

GameplayView::GameplayView(std::string widgetName, GameManager& manager)
    : BaseScreen(std::move(widgetName)), manager_(manager) {}

IdleCurrency GameplayView::gem() const { return manager_.Database().gameData.userGems; }

void GameplayView::AddIncome(const IdleCurrency& amount) {
    income_ = ClampedSum(income_, amount);
    if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income_);
    manager_.Database().gameData.userMoney = income_;
    LoomPurchaseCues();
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    if (cues.IsMachineScreenOpen()) cues.RefreshMachineScreenButtons(income_);
    PrestigeCue();
    if (amount.Sign() < 0) Spent();
}

void GameplayView::SetIncome(const IdleCurrency& amount) {
    income_ = IdleCurrency(0, 0);
    AddIncome(amount);
}

void GameplayView::AddBizCoin(const IdleCurrency& amount) {
    bizCoin_ = ClampedSum(bizCoin_, amount);
    if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin_);
    manager_.Database().gameData.bizCoins = bizCoin_;
    if (amount.Sign() < 0) Spent();
}

void GameplayView::AddGem(const IdleCurrency& amount) {
    IdleCurrency& gems = manager_.Database().gameData.userGems;
    gems = ClampedSum(gems, amount);
    if (gemText) gemText->text = gems.ToString();
    if (amount.Sign() < 0) Spent();
}

void GameplayView::Spent() {
    manager_.hooks.Feedback().PlayPurchase();
    manager_.RequestSave();
}

void GameplayView::ResetBalances() {
    income_ = IdleCurrency(0, 0);
    bizCoin_ = IdleCurrency(0, 0);
    prestigeReached_ = false;
    if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income_);
    if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin_);
}

void GameplayView::LoomPurchaseCues() {
    GameData& data = manager_.Database().gameData;
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    const int prestigeIndex = manager_.Database().prestigeData.index;
    if (!data.loomMachineUnlock_1) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_1));
        if (!loom) return;
        if (income_ >= loom->machineUnlockPrice) {
            cues.ActivateLoomTopBarEntry();
            cues.ShowLoomArrow(1, true);
            if (prestigeIndex == 0) manager_.hooks.Tutorial().ArmLoomPurchaseTutorial();
        } else {
            cues.ShowLoomArrow(1, false);
        }
    } else if (!data.loomMachineUnlock_2) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_2));
        if (loom) cues.ShowLoomArrow(2, income_ >= loom->machineUnlockPrice);
    } else if (prestigeIndex == 1 && !data.loomMachineUnlock_3) {
        const MachineDataTest* loom = data.FindMachine(StationTable::Key(StationId::loom_3));
        if (!loom) return;
        if (income_ >= loom->machineUnlockPrice) {
            cues.ShowLoom3BasePlate();
            cues.ShowLoomArrow(3, true);
        } else {
            cues.ShowLoomArrow(3, false);
        }
    }
}

void GameplayView::PrestigeCue() {
    IMoneyCues& cues = manager_.hooks.MoneyCues();
    const bool reached = manager_.CanPrestige() && income_ >= manager_.GetPrestigeUpdateValue();
    cues.ShowPrestigeIcon(reached);
    const bool crossed = reached && !prestigeReached_;
    prestigeReached_ = reached;
    if (!crossed) return;
    // Once per crossing of the threshold, not on every change of money above it.
    GameDatabase& db = manager_.Database();
    if (db.prestigeData.index == 0 && manager_.hooks.tutorial &&
        db.tutorialProgress.prestigeTutorialData.tutorialStatus == TutorialStatus::notReadyForStart) {
        Log::Info("Start Prastige Tutorial");
        manager_.hooks.Tutorial().StartPrestigeTutorial();
    }
}

void GameplayView::PrepareIn(const ScreenData& data) {
    BaseScreen::PrepareIn(data);
    // The balances as they stand (a new game sets its gems without the setter).
    if (incomeText) incomeText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(income_);
    if (bizCoinText) bizCoinText->text = IdleCurrencyToShortStringWithRound().ToReadbleString(bizCoin_);
    if (gemText) gemText->text = gem().ToString();
    manager_.hooks.Upgrades().Load();
    if (splashEffect && splashImage) splashEffect(splashImage);
}

}  // namespace lw
