#pragma once
#include <string>

#include "core/Types.h"
#include "currency/IdleCurrency.h"
#include "meta/MissionTypes.h"

namespace lw {

// One mission of the authored list: its goal, its progress and its reward. A plain record saved
// inside MissionData under "gameMissionData"; the field order is the JSON order. The three
// pictures are drawable sprite names ("icon_cash"), so they keep their meaning across a restart.
struct Missions {
    int missionId = 0;
    std::string machineId;
    std::string missionDetails;
    int minLevel = 0;
    int maxLevel = 0;
    bool isUnlock = false;
    MissionType missionType = MissionType::UpgradeLevel;
    MachineUpgradeType machineUpgradeType = MachineUpgradeType::none;
    Machines machines = Machines::None;
    RewardType rewardType = RewardType::cash;
    IdleCurrency reward;
    bool isComplete = false;
    bool isCollected = false;
    bool isMissionActive = false;
    std::string rewardSprite;
    std::string missionRewardMainSprite;
    std::string missionRewardSubSprite;

    template <class V>
    void Fields(V& v) {
        v("missionId", missionId);
        v("machineId", machineId);
        v("missionDetails", missionDetails);
        v("minLevel", minLevel);
        v("maxLevel", maxLevel);
        v("isUnlock", isUnlock);
        v("missionType", missionType);
        v("machineUpgradeType", machineUpgradeType);
        v("machines", machines);
        v("rewardType", rewardType);
        v("reward", reward);
        v("isComplete", isComplete);
        v("isCollected", isCollected);
        v("isMissionActive", isMissionActive);
        v("rewardSprite", rewardSprite);
        v("missionRewardMainSprite", missionRewardMainSprite);
        v("missionRewardSubSprite", missionRewardSubSprite);
    }
};

}  // namespace lw
