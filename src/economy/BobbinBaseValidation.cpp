/*
 * Moves one machine's upgrade record between memory and the preference store, each field under a
 * key prefixed with the record's name. Loading checks every stored value, then derives the income
 * target and, through the subclass, the progress time; neither derived value is stored. Saving and
 * deleting work on the same seven keys, and resetting changes memory only, so a reset record
 * reaches the store at the next save.
 */
#include "economy/BobbinBaseValidation.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "core/SavedGameLimits.h"
#include "platform/store/DataManager.h"

namespace lw {

BobbinBaseValidation::BobbinBaseValidation(std::string recordName) : name(std::move(recordName)) {}

void BobbinBaseValidation::LoadData(DataManager& data) {
    // A level outside 1..kMaxLevel is brought in; a multiplier that is not finite is kept aside
    // and the asset value used.
    const auto level = [&](const char* suffix, int fallback) {
        int value = data.GetInt(Key(suffix), fallback);
        SavedGameLimits::ClampInt(Key(suffix), value, 1, SavedGameLimits::kMaxLevel);
        return value;
    };
    const auto factor = [&](const char* suffix, float fallback) {
        const float value = data.GetFloat(Key(suffix), fallback);
        if (std::isfinite(value)) return value;
        const std::string text = fmt::format("{}", value);
        SavedGameLimits::LogRefused(Key(suffix), text, fmt::format("{}", fallback));
        // SaveData later writes the fallback under this same key, so the refused text is put aside
        // before it can be overwritten.
        data.KeepUnreadable(Key(suffix), text);
        return fallback;
    };
    levelNumberBobbinIncome = level(kLevelNumberBobbinIncome, m_levelNumberBobbinIncome);
    valueMultiplierBobbinIncome = factor(kValueMultiplierBobbinIncome, m_valueMultiplierBobbinIncome);
    costMultiplierBobbinIncome = factor(kCostMultiplierBobbinIncome, m_costMultiplierBobbinIncome);
    // Both current levels fall back to what the record holds now, so a missing key leaves them as
    // they are unless they lie outside the range.
    bobbinIncomeCurrentLevel = level(kBobbinIncomeCurrentLevel, bobbinIncomeCurrentLevel);
    levelNumberBobbinMachine = level(kLevelNumberBobbinMachine, levelNumberBobbinMachine);
    valueDeductorBobbinMachine = factor(kValueDeductorBobbinMachine, m_valueDeductorBobbinMachine);
    costMultiplierBobbinMachine = factor(kCostMultiplierBobbinMachine, m_costMultiplierBobbinMachine);

    const int d = m_bobbineIncomeUpgradeDefrance;
    // The target is the next multiple strictly above the level: with a step of 25, level 24 gives
    // 25 and level 25 gives 50. The zero test guards the integer division.
    bobbinIncomeTargetLevel = d == 0 ? 0 : d * (bobbinIncomeCurrentLevel / d + 1);
    // Runs last because the subclass may compute from the machine level loaded above.
    UpdateProgressTime();
}

void BobbinBaseValidation::SaveData(DataManager& data) const {
    data.SetInt(Key(kLevelNumberBobbinIncome), levelNumberBobbinIncome);
    data.SetFloat(Key(kValueMultiplierBobbinIncome), valueMultiplierBobbinIncome);
    data.SetFloat(Key(kCostMultiplierBobbinIncome), costMultiplierBobbinIncome);
    data.SetInt(Key(kBobbinIncomeCurrentLevel), bobbinIncomeCurrentLevel);
    data.SetInt(Key(kLevelNumberBobbinMachine), levelNumberBobbinMachine);
    data.SetFloat(Key(kValueDeductorBobbinMachine), valueDeductorBobbinMachine);
    data.SetFloat(Key(kCostMultiplierBobbinMachine), costMultiplierBobbinMachine);
}

// The multipliers, the income level number and the income target keep their values here; ResetKind
// runs last and can override what this sets.
void BobbinBaseValidation::ResetData() {
    bobbinIncomeCurrentLevel = 1;
    levelNumberBobbinMachine = 1;
    m_bobbineMachineEvolveLevel = 25;
    ResetKind();
}

// A field added to SaveData needs its suffix here too, or its key outlives the record.
void BobbinBaseValidation::DeleteData(DataManager& data) const {
    for (const char* suffix :
         {kLevelNumberBobbinIncome, kValueMultiplierBobbinIncome, kCostMultiplierBobbinIncome,
          kBobbinIncomeCurrentLevel, kLevelNumberBobbinMachine, kValueDeductorBobbinMachine,
          kCostMultiplierBobbinMachine})
        data.DeleteKey(Key(suffix));
}

}  // namespace lw
