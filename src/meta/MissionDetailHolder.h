#pragma once
#include <string>
#include <vector>

#include "meta/Missions.h"
#include "platform/base/Event.h"

namespace lw {

class Button;
class Image;
class Mission;
class Text;
class Widget;

// One row of the mission list panel: an unclaimed mission with its pictures, title, reward amount,
// progress (UpgradeLevel missions only) and a claim button shown once the mission is complete.
// `missions` points into the owning Mission's list and is cleared before that list is replaced.
// Owned by the Mission; the widgets belong to the UI tree.
class MissionDetailHolder {
public:
    explicit MissionDetailHolder(Mission& owner);

    Missions* missions = nullptr;
    RewardType rewardType = RewardType::cash;

    Widget* root = nullptr;
    Image* rewardMainImage = nullptr;
    Image* rewardSubImage = nullptr;
    Text* titleText = nullptr;
    Text* rewardAmountText = nullptr;
    Button* claimButton = nullptr;
    Text* progressText = nullptr;
    Image* progressFill = nullptr;
    Widget* progressHolder = nullptr;

    void Bind();
    void SetData(Missions& mission);
    // The cash effect and the button pulse (a second tap restarts the pulse, so one claim runs);
    // after it the row hides and the mission is claimed:
    // through the HUD claim when it is the active current mission, otherwise here without a count
    // or analytics. The rows are filled again either way.
    void OnClickClaim();
    void Hide();
    // Forgets the mission (its list is being replaced).
    void Clear() { missions = nullptr; }

private:
    Mission& owner_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
