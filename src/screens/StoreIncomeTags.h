#pragma once
#include <functional>
#include <vector>

#include "core/Behaviour.h"
#include "currency/IdleCurrency.h"
#include "platform/base/Math.h"

namespace lw {

class Camera;
class ITapTarget;
class Node;
class StoreIncomeTag;
class Widget;

// Shows each machine's waiting store income over its cash stack in the world: while the stack is
// shown, a StoreIncomeTag with the amount follows the stack's place on the screen every frame
// (its text changes only when the amount does). A behaviour of the game scene; the layer is a
// widget of the HUD under the panels; the camera and stacks belong to the scene.
class StoreIncomeTags : public Behaviour {
public:
    StoreIncomeTags(Widget& layer, const Camera& camera);

    // A tag for `stack`, whose taps go to `target`; `amount` reads the machine's store income.
    StoreIncomeTag& Add(const std::string& name, Node& stack, ITapTarget& target,
                        std::function<IdleCurrency()> amount);

    void Update() override;

private:
    struct Entry {
        Node* stack;
        StoreIncomeTag* tag;
        std::function<IdleCurrency()> amount;
        IdleCurrency shown;
        bool known = false;
    };
    Widget& layer_;
    const Camera& camera_;
    std::vector<Entry> entries_;
};

}  // namespace lw
