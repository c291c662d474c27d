#pragma once
#include <functional>

namespace lw {

class GameManager;
struct CottonCollector;
struct EconomyHooks;
struct Seeder;

// Hiring and training the farm workers. The static steps change only the farm record (the hire
// and training rules of the collectors and sowers) and then run `then` when one is given; the
// purchases are what the farm screen's buttons do around them: pay the shown price through the
// money setter, take the step, send the analytics event, save the game record and place a new
// worker on the farm. The farm screen only offers a purchase the money covers and a hire while a
// worker is left to hire. Owned by the scene's EconomyObjects; nothing it refers to is owned.
class FarmWorkerPurchase {
public:
    FarmWorkerPurchase(GameManager& manager, const EconomyHooks& hooks);

    // purchased += count; the next hire price is 40, 100, 5000, 100000 for 1 to 4 hired and four
    // times the old price beyond; productivity = 45 / purchased seconds per picking.
    static void Hire(CottonCollector& collector, int count, const std::function<void()>& then = {});
    // One level more; the training price and the income per bundle grow by their factors.
    static void UpgradeCollector(CottonCollector& collector, const std::function<void()>& then = {});
    // purchased += count; the hire price is multiplied by 1000 for one sower, by 10 otherwise.
    static void Hire(Seeder& seeder, int count, const std::function<void()>& then = {});
    // One training more; the sowing income and the training price grow by their factors.
    static void UpgradeSeeder(Seeder& seeder, const std::function<void()>& then = {});

    // Pay the hire price, hire one, send "collector", "hire", count, save, place the collector.
    void HireCollector(const std::function<void()>& then = {});
    // Pay the training price, train, send "collector", "train", level, save.
    void TrainCollector(const std::function<void()>& then = {});
    // Place the sower, pay the hire price, hire one, send "seeder", "hire", count, save.
    void HireSeeder(const std::function<void()>& then = {});
    // Pay the training price, train, send "seeder", "train", count, save.
    void TrainSeeder(const std::function<void()>& then = {});

private:
    CottonCollector& Collector() const;
    Seeder& Sower() const;

    GameManager& manager_;
    const EconomyHooks& hooks_;
};

}  // namespace lw
