#pragma once
#include <array>

#include "core/Behaviour.h"
#include "core/StationTable.h"
#include "currency/IdleCurrency.h"

namespace lw {

class BobbinMachineManager;
class BobbinStorageWorker;
class GameManager;
struct MillHooks;

// Keeps a player who spent every coin before the first loom from a dead end. Until loom 1 is
// built, the bobbins have nowhere to go: once the bobbin store beside the looms is full and every
// bought bobbin machine's output is full, the mill earns nothing more, and the farm stops soon
// after (its storage fills). When that has lasted kQuietSeconds without the money rising and the
// money, with the machines' uncollected store income, is below loom 1's price, that price falls to
// the money the player holds, so the loom can be built at once (the lowered price is saved with the
// record); the money setter's loom cues are refreshed and the player is told, unless the loom
// purchase tutorial is telling them already. Only the first loom, and only at that standstill: the
// rest of the economy is as before.
//
// A behaviour of the mill. Owned by the scene's mill objects; the stations and hooks it reads are
// not owned.
class FirstLoomOffer : public Behaviour {
public:
    static constexpr float kQuietSeconds = 30.0f;
    static constexpr const char* kLoomId = StationTable::Key(StationId::loom_1);

    FirstLoomOffer(GameManager& manager, const MillHooks& hooks);

    std::array<BobbinMachineManager*, 2> bobbinMachines{};
    BobbinStorageWorker* bobbinStorageWorker = nullptr;

    // The mill stands still for want of loom 1: the bobbin store and every bought bobbin
    // machine's output are full.
    bool IsStandingStill() const;
    // Lowers loom 1's price when the mill stands still and the player cannot pay it; true when it
    // did. (Update calls it once the standstill has been quiet for kQuietSeconds.)
    bool Check();
    // The notice shown with a lowered price.
    static std::string Notice(const IdleCurrency& price);

    void Update() override;

private:
    GameManager& manager_;
    const MillHooks& hooks_;
    float quiet_ = 0.0f;  // seconds standing still without the money rising
    IdleCurrency lastMoney_;
};

}  // namespace lw
