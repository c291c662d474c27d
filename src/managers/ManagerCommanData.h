#pragma once
#include <string>

#include "core/Types.h"
#include "managers/Types.h"

namespace lw {

// What every manager keeps: its name (also the preference key of its saved record), kind, costs,
// cards and level, and the names of its pictures and of its figure in the world. Pictures and
// the figure are stored by name (a scene picture, a scene object), so a stored record means the
// same after a restart. A record made in code needs one card and nothing else.
struct ManagerCommanData {
    std::string managerName;
    ManagerType managerType = ManagerType::FarmTrolly;
    ManagerCategory managerCategory = ManagerCategory::Rare;
    ManagerSubType managerSubType = ManagerSubType::none;
    bool isUnlock = false;  // levelled up at least once
    bool isActive = false;  // available for unlocking
    int requiredCard = 1;   // cards needed for the next level-up
    int currentCardTotal = 0;
    int requiredBizCoin = 0;  // biz coins needed for the next level-up
    int managerLevel = 0;     // 0 until unlocked
    std::string managerUnavailableSprite;
    std::string managerInActiveSprite;
    std::string managerActiveSprite;
    std::string managerMachineSprite;
    std::string managerObj;  // the figure's scene object name

    template <class V>
    void Fields(V& v) {
        v("managerName", managerName);
        v("managerType", managerType);
        v("managerCategory", managerCategory);
        v("managerSubType", managerSubType);
        v("isUnlock", isUnlock);
        v("isActive", isActive);
        v("requiredCard", requiredCard);
        v("currentCardTotal", currentCardTotal);
        v("requiredBizCoin", requiredBizCoin);
        v("managerLevel", managerLevel);
        v("managerUnavailableSprite", managerUnavailableSprite);
        v("managerInActiveSprite", managerInActiveSprite);
        v("managerActiveSprite", managerActiveSprite);
        v("managerMachineSprite", managerMachineSprite);
        v("managerObj", managerObj);
    }
};

}  // namespace lw
