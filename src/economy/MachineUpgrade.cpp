/*
 * Applies the two machine purchases to a machine record and works out beforehand what a run of
 * them would cost and give. The static price, cycle and income rules serve both the real purchases
 * and the bulk previews, so the two agree as long as those rules stay in one place. A purchase
 * pays the old price first, then moves the level, price and improved value on the record, and only
 * afterwards passes the new values to models, analytics, screen and missions. The money check at
 * the end compares what remains with the price of the next purchase.
 */
#include "economy/MachineUpgrade.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/StationTable.h"
#include "economy/BobbinBaseValidation.h"
#include "economy/EconomyHooks.h"
#include "platform/base/Log.h"
#include "services/AnalyticsEvents.h"

namespace lw {

// Both references are kept for the object's lifetime, so the manager and the hooks must outlive
// it.
MachineUpgrade::MachineUpgrade(GameManager& manager, const EconomyHooks& hooks)
    : manager_(manager), hooks_(hooks) {}

int MachineUpgrade::WholeLevel(const IdleCurrency& level) {
    return static_cast<int>(std::lround(level.RealValue()));
}

// An unknown id and a station that does not evolve both give null, so a caller has to test the
// result before writing a stage.
int* MachineUpgrade::StageField(GameData& data, std::string_view machineId) {
    const StationEntry* station = StationTable::Find(machineId);
    return station && station->evolves ? &StationTable::Stage(data, station->id) : nullptr;
}

// The kind as a player names it (the enumerator of the bobbin machine is spelt "Boobin").
const char* MachineUpgrade::KindName(Machines kind) { return kind == Machines::Loom ? "Loom" : "Bobbin"; }

std::string MachineUpgrade::Title(const MachineDataTest& m) {
    std::string title = m.machineName;
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which bytes outside ASCII can have.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title + " MACHINE";
}

bool MachineUpgrade::SendsAnalytics(const MachineDataTest& m) const {
    const StationEntry* station = StationTable::Find(m.machineId);
    return station && station->collects;
}

void MachineUpgrade::LogManagerMultiplier(const MachineDataTest& m) const {
    // The multiplier is fetched for the log line alone and does not enter the upgrade; a machine
    // with no manager multiplier is logged as 0.
    const std::optional<double> managerMultiplier =
        manager_.hooks.Managers().MachineManagerIncomeMultiplier(m.managerSubType);
    Log::Info("current income - {}, current income Multiplier - {}, manager multiplier - {}",
              m.income.ToString(), m.incomeMultiplier, managerMultiplier.value_or(0.0));
}

double MachineUpgrade::IncomePriceFactor(const MachineDataTest& m) {
    return m.machineType == Machines::Loom ? m.upgradeButtonMultiplier : kBobbinPriceFactor;
}

// A bobbin's income grows more slowly than its price: from 1000 each, one upgrade leads to an
// income of 1027.1 and a price of 1045.5. A loom takes both factors from its own record.
double MachineUpgrade::IncomeFactor(const MachineDataTest& m) {
    return m.machineType == Machines::Loom ? m.incomeMultiplier : kBobbinIncomeFactor;
}

IdleCurrency MachineUpgrade::OptimizedProcessing(const MachineDataTest& m) {
    const double now = m.processing.RealValue();
    const double step = std::fabs(m.processingAddition.RealValue());
    // A cycle already at or under the shortest is returned as it is; without this test, the max
    // below would lengthen a 1.5 second cycle to 2.
    if (now <= kShortestCycle) return m.processing;
    return IdleCurrency(std::max(now - step, kShortestCycle));
}

// With an income of 60, a 10 second cycle and a step of 1, the product is 60 × 10 × 1.01 = 606,
// and over 9 seconds that gives about 67.33. Once the cycle no longer shortens, the gain is just
// the one per cent. It reads the processing from before the optimisation, so it must run before
// that field is overwritten.
IdleCurrency MachineUpgrade::OptimizedIncome(const MachineDataTest& m) {
    // A piece pays income x processing / 60: one per cent more a piece over the shorter cycle.
    const IdleCurrency shorter = OptimizedProcessing(m);
    const IdleCurrency perPiece = m.income * m.processing * 1.01;
    // The test keeps a zero cycle out of the division; such a machine simply earns one per cent
    // more.
    return shorter > IdleCurrency(0, 0) ? perPiece / shorter : m.income + m.income / 100;
}

// Runs the purchases on local values and leaves the machine unchanged. For a bobbin priced at 100
// and money of 250, the first two cost 100 + 104.55 = 204.55 and a third would pass 250, so "max"
// gives 2.
MachineUpgrade::Bulk MachineUpgrade::IncomeBulk(const MachineDataTest& m, int wanted,
                                                const IdleCurrency& money) {
    Bulk bulk;
    IdleCurrency price = m.machineUpgradeValue;
    bulk.incomeAfter = m.income;
    bulk.processingAfter = m.processing;
    const int most = wanted == kBulkMax ? kMostAtOnce : std::max(wanted, 1);
    while (bulk.count < most) {
        // Money limits only a "max" request, and not its first purchase, so the screen still has a
        // price to show when nothing is affordable. A fixed count is priced in full whatever the
        // money.
        if (wanted == kBulkMax && bulk.count > 0 && money < bulk.total + price) break;
        bulk.total += price;
        bulk.incomeAfter = bulk.incomeAfter * IncomeFactor(m);
        price = price * IncomePriceFactor(m);
        ++bulk.count;
    }
    return bulk;
}

MachineUpgrade::Bulk MachineUpgrade::OptimizeBulk(const MachineDataTest& m, int wanted,
                                                  const IdleCurrency& money) {
    Bulk bulk;
    // The steps are played out on a copy because each one depends on the income, cycle and price
    // left by the one before.
    MachineDataTest next = m;
    bulk.incomeAfter = m.income;
    bulk.processingAfter = m.processing;
    // A bulk stops at the limit, and at the next evolve, where the button pauses.
    const int level = WholeLevel(m.levelNumberOptimize);
    const int left = std::max(m.levelOptimizationLimit - level, 0);
    // At least 1, so a level already at or past the evolve level does not block the next purchase;
    // at the limit, `left` is 0 and decides instead. At level 20 with the next evolve at 25 and
    // the limit at 100, a request for 10 gives 5.
    const int toEvolve = std::max(m.nextMaxLevelOptimization - level, 1);
    const int most = std::min({wanted == kBulkMax ? kMostAtOnce : std::max(wanted, 1), left, toEvolve});
    while (bulk.count < most) {
        if (wanted == kBulkMax && bulk.count > 0 && money < bulk.total + next.evolveUpgradeValue) break;
        bulk.total += next.evolveUpgradeValue;
        // Income comes before processing here, since it is derived from the old cycle.
        next.income = OptimizedIncome(next);
        next.processing = OptimizedProcessing(next);
        next.evolveUpgradeValue = next.evolveUpgradeValue * next.optimizedUpgradeButtonMultiplyer;
        ++bulk.count;
    }
    bulk.incomeAfter = next.income;
    bulk.processingAfter = next.processing;
    return bulk;
}

IncomeBlock MachineUpgrade::MakeIncomeBlock(const MachineDataTest& m,
                                            const BobbinBaseValidation* validation) const {
    IncomeBlock block;
    block.title = Title(m);
    block.incomeTitle = std::string("Upgrade ") + KindName(m.machineType);
    block.buttonTitle = kUpgradeButtonTitle;
    block.buttonCost = m.machineUpgradeValue.ToStringInCurrency();
    block.income = m.income.ToStringInCurrency();
    block.incomeCounter = validation ? std::to_string(validation->levelNumberBobbinIncome) : std::string();
    block.currentLevel = m.incomeCurrentlevel;
    // The remainder restarts the bar at zero whenever the level reaches a multiple of kLevelBlock.
    block.progress = static_cast<float>(m.incomeCurrentlevel % kLevelBlock) / static_cast<float>(kLevelBlock);
    block.targetLevel = m.nextMaxIncomeLevel;
    block.isUnlock = m.isUnLock;
    return block;
}

void MachineUpgrade::IncomeUpgrade(MachineDataTest& m, const BobbinBaseValidation* validation) {
    GameDatabase& db = manager_.Database();
    GameData& data = db.gameData;
    LogManagerMultiplier(m);

    // Paid before the price is multiplied below; the other way round would charge the next level's
    // price.
    manager_.Gameplay().AddIncome(-m.machineUpgradeValue);
    m.incomeCurrentlevel += 1;
    if (m.incomeCurrentlevel >= m.nextMaxIncomeLevel) m.nextMaxIncomeLevel += kLevelBlock;
    const int level = m.incomeCurrentlevel;

    m.machineUpgradeValue = m.machineUpgradeValue * IncomePriceFactor(m);
    m.income = m.income * IncomeFactor(m);
    // Testing for equality makes the cue fire on the one upgrade that reaches this level, not on
    // later ones.
    if (m.machineType == Machines::Loom && StationTable::Is(m.machineId, StationId::loom_2) &&
        db.prestigeData.index != 0 && level == kLevelBlock)
        manager_.hooks.MoneyCues().ShowLoom3BasePlate();
    hooks_.Models().PlayUpgradeEffect(m.machineId);
    if (SendsAnalytics(m))
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, m.machineId,
                                         AnalyticsEvents::machine_upgrade, std::to_string(level));

    if (StationTable::Is(m.machineId, StationId::bobbin_1)) {
        const TutorialProgress& tutorial = db.tutorialProgress;
        // The level has already been raised, so 25 is the first that qualifies, and only while the
        // first loom is locked.
        if (!data.loomMachineUnlock_1 && tutorial.LoomPurchaseMayStart() && level > 24) {
            hooks_.MachineScreen().Close();
            hooks_.Tutorial().StartLoomPurchaseTutorial();
        }
        if (tutorial.IsAt(MainTutorialStep::UpgradeBobbinIncome))
            hooks_.Tutorial().OnBobbinIncomeLevel(level);
    }

    hooks_.MachineScreen().UpdateIncomeText(MakeIncomeBlock(m, validation));
    hooks_.Missions().MachineLevelReached(m.machineId, level);
    // This only switches the button off; nothing here switches it back on when money comes in.
    if (manager_.Gameplay().income() < m.machineUpgradeValue) hooks_.MachineScreen().SetIncomeButton(false);
}

void MachineUpgrade::Optimize(MachineDataTest& m) {
    GameData& data = manager_.Database().gameData;
    IMachineScreen& screen = hooks_.MachineScreen();

    manager_.Gameplay().AddIncome(-m.evolveUpgradeValue);
    // The whole level before the step is kept so that a step too small to change it does not set
    // the stage and play the evolve effect again.
    const int before = WholeLevel(m.levelNumberOptimize);
    m.levelNumberOptimize = m.levelNumberOptimize + m.levelNumberAddition;
    // Worked out before processing is replaced, because the formula needs the old cycle; with the
    // new one, the gain from the shorter cycle would be lost.
    const IdleCurrency income = OptimizedIncome(m);
    m.processing = OptimizedProcessing(m);
    m.evolveUpgradeValue = m.evolveUpgradeValue * m.optimizedUpgradeButtonMultiplyer;
    m.income = income;
    const int level = WholeLevel(m.levelNumberOptimize);

    if (level != before && (level == kStageTwoLevel || level == kStageThreeLevel)) {
        if (int* stage = StageField(data, m.machineId)) {
            *stage = level == kStageTwoLevel ? 2 : 3;
            hooks_.Models().SetModelStage(m.machineId, *stage);
            hooks_.Models().PlayEvolveEffect(m.machineId);
        }
    }
    if (SendsAnalytics(m))
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, m.machineId,
                                         AnalyticsEvents::machine_optimize, m.levelNumberOptimize.ToString());

    const bool isBobbin = m.machineType == Machines::Boobin;
    OptimizeBlock block;
    block.title = Title(m);
    block.machineTitle = std::string("Optimize ") + KindName(m.machineType);
    block.buttonCost = m.evolveUpgradeValue.ToStringInCurrency();
    block.processTime = m.processing.ToStringInCurrency();
    block.level = m.levelNumberOptimize.ToStringInCurrency();
    block.isUnlock = m.isUnLock;
    if (level < m.nextMaxLevelOptimization) {
        block.buttonTitle = kUpgradeButtonTitle;
        // The note already appears one level before the evolve level, while the button keeps its
        // upgrade title.
        block.note = level == m.nextMaxLevelOptimization - 1 ? kReachedMaxLevel : "";
    } else {
        screen.DisableOptimizeButtonForWhile(false);
        // A bobbin's evolve level stops moving once it reaches the optimisation limit, whereas a
        // loom's goes up by a block each time.
        if (!isBobbin || m.nextMaxLevelOptimization < m.levelOptimizationLimit)
            m.nextMaxLevelOptimization += kLevelBlock;
        block.buttonTitle = kEvolveButtonTitle;
        block.note = kReachedMaxLevel;
        block.evolveColour = isBobbin;
    }
    // Read after the branch above, so on reaching an evolve level the screen shows the next
    // target.
    block.evolveLevel = m.nextMaxLevelOptimization;
    screen.UpdateMachineText(block);

    hooks_.Missions().OptimizationLevelReached(m.machineId, level);
    if (manager_.Gameplay().income() < m.evolveUpgradeValue) screen.SetOptimizeButton(false);
    // Comes last so that the limit has the final say: the button is disabled and hidden there even
    // if the money would cover another step.
    if (level >= m.levelOptimizationLimit) {
        screen.SetOptimizeButton(false);
        screen.ShowOptimizeButton(false);
    } else {
        screen.ShowOptimizeButton(true);
    }
}

}  // namespace lw
