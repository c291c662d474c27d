/*
 * Pays finished work cycles into a machine's saved record and later moves that store into the
 * player's money. UpdateIncome adds the pay and, under an unlocked manager, goes straight on to
 * Collect; CollectCash reaches the same Collect from a tap. The record holds the amount, while the
 * sign's text and visibility are copies that have to be refreshed with each change.
 */
#include "production/MachineIncome.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "production/MillHooks.h"
#include "services/AnalyticsEvents.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

MachineIncome::MachineIncome(GameManager& manager, const MillHooks& hooks)
    : manager_(manager), hooks_(hooks) {}

MachineDataTest* MachineIncome::Record() const {
    if (!manager_.gameDatabase) return nullptr;
    return manager_.Database().gameData.FindMachine(machineId);
}

IdleCurrency MachineIncome::CyclePay() const {
    const MachineDataTest* record = Record();
    if (!record) return IdleCurrency(0, 0);
    // An income of 30 with a processing time of 20 pays 30 x 20 / 60 = 10.
    return record->income * record->processing / 60;
}

void MachineIncome::UpdateIncome() {
    MachineDataTest* record = Record();
    if (!record) return;
    const IdleCurrency pay = CyclePay();
    ++cyclesPaid;
    record->storeIncome += pay;
    storeCashText = record->storeIncome.ToStringInCurrency();
    if (cashCanvasObj) cashCanvasObj->SetActive(true);
    if (particleHolder) {
        const std::string text = "+" + pay.ToStringInCurrency();
        // The callback holds its own copy of the text, so it may run after this method has
        // returned.
        manager_.ShowParticle(ParticleTypes::WorkerRewardEffect, particleHolder, nullptr,
                              [text](Text* label) {
                                  if (label) label->text = text;
                              });
    }
    // Has to come last: Collect hides the sign, and showing the sign afterwards would leave it on
    // over an empty store.
    if (manager_.hooks.Managers().IsMachineManagerUnlocked(record->managerSubType)) Collect(*record, false);
}

void MachineIncome::CollectCash() {
    MachineDataTest* record = Record();
    if (!record) return;
    if (record->storeIncome <= IdleCurrency(0, 0)) {
        hooks_.Screens().OpenMachinePanel(machineId);
        return;
    }
    Collect(*record, true);
}

void MachineIncome::Collect(MachineDataTest& record, bool byTap) {
    GameData& data = manager_.Database().gameData;
    const StationEntry* station = StationTable::Find(machineId);
    // Null for an id without a station or a station without a counter; the money still moves, but
    // the tap is neither counted nor reported.
    int* counter = station ? StationTable::CashCollectCount(data, station->id) : nullptr;
    if (counter && byTap) {
        *counter += 1;
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::machine, machineId,
                                         AnalyticsEvents::machine_collect_currency, std::to_string(*counter));
    }
    // Copied before the record is zeroed, as AddIncome needs the amount. The save is requested
    // once both sides have changed.
    const IdleCurrency collected = record.storeIncome;
    record.storeIncome = IdleCurrency(0, 0);
    if (cashCanvasObj) cashCanvasObj->SetActive(false);
    storeCashText = record.storeIncome.ToStringInCurrency();
    GameplayView& view = manager_.Gameplay();
    view.AddIncome(collected);
    manager_.RequestSave();
    if (particleHolder)
        manager_.ShowParticle(ParticleTypes::CashCollectEffect, particleHolder, view.incomeText);
    if (!byTap) return;
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->machineIncomeUpdate);
    HapticTouchManager::MediumHapticTouch();
}

}  // namespace lw
