#pragma once
#include "managers/TrollyManager.h"

namespace lw {

class Node;

// The packaging trolley's manager, with a figure walking at the packaging area. It becomes available once
// enough products have been packaged.
class PackagingTrollyManager : public TrollyManager {
public:
    using TrollyManager::TrollyManager;

    Node* packagingTrollyManagerObj = nullptr;  // the figure, a scene object

    Node* Figure() const override { return packagingTrollyManagerObj; }
};

}  // namespace lw
