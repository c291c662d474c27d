#pragma once
#include <string>

namespace lw {

class DataManager;

// One machine's upgrade record, kept beside GameData under preference keys of its own: the key of
// each stored field is the record's `name` followed by the field's suffix. The asset settings
// (the m_ fields, the animation speeds) are configured by the scene builder; the stored fields
// are read by LoadData, written by SaveData, put back to a new game's values by ResetData and
// removed by DeleteData. The bobbin and loom records differ only in their reset and in how they
// work out the machine's progress time. Owned by the scene's UpgradeRecordSet.
class BobbinBaseValidation {
public:
    static constexpr const char* kLevelNumberBobbinIncome = "LevelNumberBobbinIncome";
    static constexpr const char* kValueMultiplierBobbinIncome = "ValueMutiplierBobbinIncome";
    static constexpr const char* kCostMultiplierBobbinIncome = "CostMutiplierBobbinIncome";
    static constexpr const char* kBobbinIncomeCurrentLevel = "bobbinIncomeCurrentLevel";
    static constexpr const char* kLevelNumberBobbinMachine = "LevelNumberBobbinMachine";
    static constexpr const char* kValueDeductorBobbinMachine = "ValueMutiplierBobbinMachine";
    static constexpr const char* kCostMultiplierBobbinMachine = "CostMutiplierBobbinMachine";

    explicit BobbinBaseValidation(std::string recordName);
    virtual ~BobbinBaseValidation() = default;
    BobbinBaseValidation(const BobbinBaseValidation&) = default;
    BobbinBaseValidation& operator=(const BobbinBaseValidation&) = default;

    std::string name;

    // Asset settings.
    int m_levelNumberBobbinIncome = 1;
    float m_valueMultiplierBobbinIncome = 1.0f;
    float m_costMultiplierBobbinIncome = 1.0f;
    float m_valueDeductorBobbinMachine = 0.0f;
    float m_costMultiplierBobbinMachine = 1.0f;
    int m_bobbineIncomeUpgradeDefrance = 25;
    int m_bobbineIncomeMaxLevel = 0;
    float actualeAnimationSpeed = 1.0f;
    float diferanceForIncreaseSpeedInAnimation = 0.0f;
    float m_bobbineMachineProgressTime = 0.5f;
    int m_bobbineMachineEvolveLevel = 25;

    // Stored fields.
    int levelNumberBobbinIncome = 1;
    float valueMultiplierBobbinIncome = 1.0f;
    float costMultiplierBobbinIncome = 1.0f;
    int bobbinIncomeCurrentLevel = 1;
    int levelNumberBobbinMachine = 1;
    float valueDeductorBobbinMachine = 0.0f;
    float costMultiplierBobbinMachine = 1.0f;

    // Other fields.
    int bobbinIncomeTargetLevel = 25;
    bool isUnLock = false;
    float unlockPrice = 0.0f;
    float currentAnimationSpeed = 0.0f;

    // Reads the seven keys (a missing key gives the asset value, or the current value for the two
    // levels), then the income target level d × (⌊level / d⌋ + 1) with d the income step (0 when
    // d is 0), then the progress time. A stored level outside 1..SavedGameLimits::kMaxLevel is
    // brought in; a stored multiplier that is not finite is kept aside under "<key>.unreadable"
    // and the asset value used (each logged).
    void LoadData(DataManager& data);
    // Writes the seven keys.
    void SaveData(DataManager& data) const;
    // A new game's levels: both levels 1 and the evolve level 25, then the kind's own part.
    void ResetData();
    // Deletes the seven keys.
    void DeleteData(DataManager& data) const;

    // The preference key of a stored field: `name` followed by `suffix`.
    std::string Key(const char* suffix) const { return name + suffix; }

protected:
    virtual void ResetKind() = 0;
    virtual void UpdateProgressTime() = 0;
};

}  // namespace lw
