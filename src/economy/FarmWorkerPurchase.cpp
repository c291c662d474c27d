/*
 * Carries out the hiring and training of the farm's collectors and seeders. Each purchase takes
 * the worker's record from the game data, charges its present price as negative income, and then
 * lets a helper raise the count or level and set the next price. The helper's callback reports the
 * new number and saves the game, and the caller's own callback runs last. Charging has to come
 * before the helper, which overwrites the price.
 */
#include "economy/FarmWorkerPurchase.h"

#include <string>

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "economy/EconomyHooks.h"
#include "services/AnalyticsEvents.h"

namespace lw {

FarmWorkerPurchase::FarmWorkerPurchase(GameManager& manager, const EconomyHooks& hooks)
    : manager_(manager), hooks_(hooks) {}

// Returns a reference into the live game data, so changes made through it are what the next save
// writes.
CottonCollector& FarmWorkerPurchase::Collector() const {
    return manager_.Database().gameData.viruradOdiData.farmData.cottonCollector;
}

Seeder& FarmWorkerPurchase::Sower() const {
    return manager_.Database().gameData.viruradOdiData.farmData.seeder;
}

// Sets the price of the next hire from the new total, not from the old price, up to four
// collectors: the second hire leaves 100 as the third one's price.
void FarmWorkerPurchase::Hire(CottonCollector& collector, int count, const std::function<void()>& then) {
    const int p = collector.purchased + count;
    collector.purchased = p;
    switch (p) {
        case 1:
            collector.basePrice = IdleCurrency(40);
            break;
        case 2:
            collector.basePrice = IdleCurrency(100);
            break;
        case 3:
            collector.basePrice = IdleCurrency(5000);
            break;
        case 4:
            collector.basePrice = IdleCurrency(100000);
            break;
        default:
            // From the fifth collector on the price compounds: 100000 becomes 400000, then
            // 1600000.
            collector.basePrice = collector.basePrice * 4;
            break;
    }
    // Productivity falls as the count grows: one collector gives 45, three give 15. The total must
    // not be zero here.
    collector.productivity = 45.0f / static_cast<float>(p);
    // Called once every field is updated, so a save made in the callback holds the complete
    // purchase.
    if (then) then();
}

// Price and income each grow by their own multiplier, compounding with each level.
void FarmWorkerPurchase::UpgradeCollector(CottonCollector& collector, const std::function<void()>& then) {
    collector.currentLevel += 1;
    collector.updateBasePrice = collector.updateBasePrice * collector.cottonCollectorTrainMultiplier;
    collector.cropWorkerIncome = collector.cropWorkerIncome * collector.cropWorkerIncomeMultiplier;
    if (then) then();
}

void FarmWorkerPurchase::Hire(Seeder& seeder, int count, const std::function<void()>& then) {
    seeder.purchased += count;
    // A single hire multiplies the price by 1000, any other count by 10 once, whatever its size;
    // HireSeeder passes 1.
    seeder.hirebasePrice = seeder.hirebasePrice * (count == 1 ? 1000 : 10);
    if (then) then();
}

void FarmWorkerPurchase::UpgradeSeeder(Seeder& seeder, const std::function<void()>& then) {
    seeder.upgradeCount += 1;
    seeder.seederIncome = seeder.seederIncome * seeder.sedderIncomeMultiplier;
    seeder.trainBasePrice = seeder.trainBasePrice * seeder.seederTrainMutliplier;
    if (then) then();
}

void FarmWorkerPurchase::HireCollector(const std::function<void()>& then) {
    CottonCollector& collector = Collector();
    manager_.Gameplay().AddIncome(-collector.basePrice);
    Hire(collector, 1, [&] {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::collector, AnalyticsEvents::hire,
                                         std::to_string(collector.purchased));
        manager_.Database().SaveGameData();
    });
    // The collector is placed after the record is updated and saved, so the station can already
    // see the new count.
    hooks_.Farm().PlaceCollector();
    if (then) then();
}

void FarmWorkerPurchase::TrainCollector(const std::function<void()>& then) {
    CottonCollector& collector = Collector();
    manager_.Gameplay().AddIncome(-collector.updateBasePrice);
    UpgradeCollector(collector, [&] {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::collector, AnalyticsEvents::train,
                                         std::to_string(collector.currentLevel));
        manager_.Database().SaveGameData();
    });
    if (then) then();
}

void FarmWorkerPurchase::HireSeeder(const std::function<void()>& then) {
    Seeder& seeder = Sower();
    // Unlike the collector, the seeder is placed before the charge and before its count goes up.
    hooks_.Farm().PlaceSeeder();
    manager_.Gameplay().AddIncome(-seeder.hirebasePrice);
    Hire(seeder, 1, [&] {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::seeder, AnalyticsEvents::hire,
                                         std::to_string(seeder.purchased));
        manager_.Database().SaveGameData();
    });
    if (then) then();
}

void FarmWorkerPurchase::TrainSeeder(const std::function<void()>& then) {
    Seeder& seeder = Sower();
    manager_.Gameplay().AddIncome(-seeder.trainBasePrice);
    // The lambda captures the record by reference, so the event carries the raised upgrade count.
    UpgradeSeeder(seeder, [&] {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::seeder, AnalyticsEvents::train,
                                         std::to_string(seeder.upgradeCount));
        manager_.Database().SaveGameData();
    });
    if (then) then();
}

}  // namespace lw
