#include "economy/BobbinBaseValidation.h"

#include "platform/store/DataManager.h"

namespace lw {

BobbinBaseValidation::BobbinBaseValidation(std::string recordName) : name(std::move(recordName)) {}

void BobbinBaseValidation::LoadData(const DataManager& data) {
    levelNumberBobbinIncome = data.GetInt(Key(kLevelNumberBobbinIncome), m_levelNumberBobbinIncome);
    valueMultiplierBobbinIncome =
        data.GetFloat(Key(kValueMultiplierBobbinIncome), m_valueMultiplierBobbinIncome);
    costMultiplierBobbinIncome =
        data.GetFloat(Key(kCostMultiplierBobbinIncome), m_costMultiplierBobbinIncome);
    bobbinIncomeCurrentLevel = data.GetInt(Key(kBobbinIncomeCurrentLevel), bobbinIncomeCurrentLevel);
    levelNumberBobbinMachine = data.GetInt(Key(kLevelNumberBobbinMachine), levelNumberBobbinMachine);
    valueDeductorBobbinMachine =
        data.GetFloat(Key(kValueDeductorBobbinMachine), m_valueDeductorBobbinMachine);
    costMultiplierBobbinMachine =
        data.GetFloat(Key(kCostMultiplierBobbinMachine), m_costMultiplierBobbinMachine);

    const int d = m_bobbineIncomeUpgradeDefrance;
    bobbinIncomeTargetLevel = d == 0 ? 0 : d * (bobbinIncomeCurrentLevel / d + 1);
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

void BobbinBaseValidation::ResetData() {
    bobbinIncomeCurrentLevel = 1;
    levelNumberBobbinMachine = 1;
    m_bobbineMachineEvolveLevel = 25;
    ResetKind();
}

void BobbinBaseValidation::DeleteData(DataManager& data) const {
    for (const char* suffix :
         {kLevelNumberBobbinIncome, kValueMultiplierBobbinIncome, kCostMultiplierBobbinIncome,
          kBobbinIncomeCurrentLevel, kLevelNumberBobbinMachine, kValueDeductorBobbinMachine,
          kCostMultiplierBobbinMachine})
        data.DeleteKey(Key(suffix));
}

}  // namespace lw
