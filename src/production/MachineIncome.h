#pragma once
#include <string>

#include "currency/IdleCurrency.h"

namespace lw {

class GameManager;
class Node;
class Widget;
struct MachineDataTest;
struct MillHooks;

// The store income of one machine (a bobbin machine or a loom): each finished cycle adds
// income x processing / 60 of its record to the record's storeIncome and shows it on the sign over
// the machine; a tap on the sign moves it into the player's money. The record is looked up by
// `machineId` in the current GameData on every use, so a load that replaces the records never
// leaves a stale reference. Owned by its machine; the sign and holder belong to the scene.
class MachineIncome {
public:
    MachineIncome(GameManager& manager, const MillHooks& hooks);

    std::string machineId;
    Node* cashCanvasObj = nullptr;  // the sign
    std::string storeCashText;      // what the sign shows
    Widget* particleHolder = nullptr;
    // Cycles paid since this machine was built: what a watcher counts production by, since a
    // machine whose manager collects never keeps its store income.
    long long cyclesPaid = 0;

    // Null when the current GameData has no record of this id.
    MachineDataTest* Record() const;
    // income x processing / 60 (zero without a record).
    IdleCurrency CyclePay() const;
    // Adds one cycle's pay to storeIncome, shows the sign and a "+pay" reward effect. A machine
    // whose manager is unlocked collects its own store income at once (no tap, no count).
    void UpdateIncome();
    // With storeIncome <= 0 opens the machine's panel instead. Otherwise counts the collection for
    // the machines that count it (bobbin_1, loom_1..3) with its analytics event, adds storeIncome to
    // the money, empties the record and the sign, flies coins to the money counter, plays the
    // machine income sound and a medium haptic tap.
    void CollectCash();

private:
    // Moves storeIncome into the money; a tap also counts it, sounds and buzzes.
    void Collect(MachineDataTest& record, bool byTap);

    GameManager& manager_;
    const MillHooks& hooks_;
};

}  // namespace lw
