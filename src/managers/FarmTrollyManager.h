#pragma once
#include "managers/TrollyManager.h"

namespace lw {

class Node;

// The farm trolleys' manager, with a figure walking on the farm road. It becomes available once the farm
// trolleys have delivered enough bundles.
class FarmTrollyManager : public TrollyManager {
public:
    using TrollyManager::TrollyManager;

    Node* farmTrollyManagerObj = nullptr;  // the figure, a scene object

    Node* Figure() const override { return farmTrollyManagerObj; }
};

}  // namespace lw
