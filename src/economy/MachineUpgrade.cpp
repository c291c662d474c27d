#include "economy/MachineUpgrade.h"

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

MachineUpgrade::MachineUpgrade(GameManager& manager, const EconomyHooks& hooks)
    : manager_(manager), hooks_(hooks) {}

int MachineUpgrade::WholeLevel(const IdleCurrency& level) {
    return static_cast<int>(std::lround(level.RealValue()));
}

int* MachineUpgrade::StageField(GameData& data, std::string_view machineId) {
    const StationEntry* station = StationTable::Find(machineId);
    return station && station->evolves ? &StationTable::Stage(data, station->id) : nullptr;
}

// The kind as a player names it (the enumerator of the bobbin machine is spelt "Boobin").
const char* MachineUpgrade::KindName(Machines kind) { return kind == Machines::Loom ? "Loom" : "Bobbin"; }

std::string MachineUpgrade::Title(const MachineDataTest& m) {
    std::string title = m.machineName;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title + " MACHINE";
}

bool MachineUpgrade::SendsAnalytics(const MachineDataTest& m) const {
    const StationEntry* station = StationTable::Find(m.machineId);
    return station && station->collects;
}

void MachineUpgrade::LogManagerMultiplier(const MachineDataTest& m) const {
    const std::optional<double> managerMultiplier =
        manager_.hooks.Managers().MachineManagerIncomeMultiplier(m.managerSubType);
    Log::Info("current income - {}, current income Multiplier - {}, manager multiplier - {}",
              m.income.ToString(), m.incomeMultiplier, managerMultiplier.value_or(0.0));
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
    block.progress = static_cast<float>(m.incomeCurrentlevel % kLevelBlock) / static_cast<float>(kLevelBlock);
    block.targetLevel = m.nextMaxIncomeLevel;
    block.isUnlock = m.isUnLock;
    return block;
}

void MachineUpgrade::IncomeUpgrade(MachineDataTest& m, const BobbinBaseValidation* validation) {
    GameDatabase& db = manager_.Database();
    GameData& data = db.gameData;
    LogManagerMultiplier(m);

    manager_.Gameplay().AddIncome(-m.machineUpgradeValue);
    m.incomeCurrentlevel += 1;
    if (m.incomeCurrentlevel >= m.nextMaxIncomeLevel) m.nextMaxIncomeLevel += kLevelBlock;
    const int level = m.incomeCurrentlevel;

    if (m.machineType == Machines::Loom) {
        m.machineUpgradeValue = m.machineUpgradeValue * m.upgradeButtonMultiplier;
        m.income = m.income * m.incomeMultiplier;
        if (StationTable::Is(m.machineId, StationId::loom_2) && db.prestigeData.index != 0 &&
            level == kLevelBlock)
            manager_.hooks.MoneyCues().ShowLoom3BasePlate();
    } else {
        m.machineUpgradeValue = m.machineUpgradeValue * kBobbinPriceFactor;
        m.income = m.income * kBobbinIncomeFactor;
    }
    hooks_.Models().PlayUpgradeEffect(m.machineId);
    if (SendsAnalytics(m))
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, m.machineId,
                                         AnalyticsEvents::machine_upgrade, std::to_string(level));

    if (StationTable::Is(m.machineId, StationId::bobbin_1)) {
        const TutorialProgress& tutorial = db.tutorialProgress;
        if (!data.loomMachineUnlock_1 && tutorial.LoomPurchaseMayStart() && level > 24) {
            hooks_.MachineScreen().Close();
            hooks_.Tutorial().StartLoomPurchaseTutorial();
        }
        if (tutorial.IsAt(MainTutorialStep::UpgradeBobbinIncome))
            hooks_.Tutorial().OnBobbinIncomeLevel(level);
    }

    hooks_.MachineScreen().UpdateIncomeText(MakeIncomeBlock(m, validation));
    hooks_.Missions().MachineLevelReached(m.machineId, level);
    if (manager_.Gameplay().income() < m.machineUpgradeValue) hooks_.MachineScreen().SetIncomeButton(false);
}

void MachineUpgrade::Optimize(MachineDataTest& m) {
    GameData& data = manager_.Database().gameData;
    IMachineScreen& screen = hooks_.MachineScreen();

    manager_.Gameplay().AddIncome(-m.evolveUpgradeValue);
    const int before = WholeLevel(m.levelNumberOptimize);
    m.levelNumberOptimize = m.levelNumberOptimize + m.levelNumberAddition;
    m.processing = m.processing - m.processingAddition;
    m.evolveUpgradeValue = m.evolveUpgradeValue * m.optimizedUpgradeButtonMultiplyer;
    m.income = m.income + m.income / 100;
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
        block.note = level == m.nextMaxLevelOptimization - 1 ? kReachedMaxLevel : "";
    } else {
        screen.DisableOptimizeButtonForWhile(false);
        if (!isBobbin || m.nextMaxLevelOptimization < m.levelOptimizationLimit)
            m.nextMaxLevelOptimization += kLevelBlock;
        block.buttonTitle = kEvolveButtonTitle;
        block.note = kReachedMaxLevel;
        block.evolveColour = isBobbin;
    }
    block.evolveLevel = m.nextMaxLevelOptimization;
    screen.UpdateMachineText(block);

    hooks_.Missions().OptimizationLevelReached(m.machineId, level);
    if (manager_.Gameplay().income() < m.evolveUpgradeValue) screen.SetOptimizeButton(false);
    if (level >= m.levelOptimizationLimit) {
        screen.SetOptimizeButton(false);
        screen.ShowOptimizeButton(false);
    } else {
        screen.ShowOptimizeButton(true);
    }
}

}  // namespace lw
