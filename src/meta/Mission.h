#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "meta/MissionData.h"
#include "meta/MissionLinks.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace lw {

class Button;
class GameManager;
class Image;
class MissionDetailHolder;
class Text;
class Widget;

// The missions: the authored, ordered list of goals, the current mission in the HUD box (or the
// reward button once it is done), the list panel of up to three unclaimed missions, progress of the
// current mission and of some waiting ones, and the claims that pay money or gems. The first one
// made becomes the static `instance`.
//
// It is also the game manager's mission hook: MissionListJson() is what every save writes under
// "gameMissionData", RestoreMissions() replaces the list with the saved one (an empty text puts the
// authored list back) and selects the current mission. `currentMission` points into
// missionDatas.missions and is chosen again whenever that list is replaced.
//
// Owned by the scene (a MissionObjects widget of the UI tree); the widgets belong to the UI tree
// and the rows, made by the scene builder, are owned here.
class Mission : public IMissionHook {
public:
    static constexpr int kListRows = 3;

    explicit Mission(GameManager& manager);
    ~Mission() override;
    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    static inline Mission* instance = nullptr;

    // The list and its progress. `authoredMissions` is the scene's list, which a new game uses.
    MissionData missionDatas;
    std::vector<Missions> authoredMissions;
    Missions* currentMission = nullptr;
    bool isMissionHide = true;
    int listSetCount = 0;
    std::vector<std::unique_ptr<MissionDetailHolder>> missionDetailHolders;

    // The HUD box with its text, progress and reward picture, the go-to button in it, the reward
    // button, the coming-soon marker.
    Widget* missionObj = nullptr;
    Text* missionDetails = nullptr;
    Text* missionPercentage = nullptr;
    Image* fillImage = nullptr;
    Widget* fillImageObj = nullptr;
    Image* rewardImage = nullptr;
    Button* redirectButton = nullptr;
    Button* rewardObj = nullptr;
    Widget* newMissionComingSoonObj = nullptr;
    // The list panel, the HUD button that opens it and its close button.
    Widget* missionListPanelObj = nullptr;
    Button* openButton = nullptr;
    Button* closeButton = nullptr;
    // Where the go-to button points the camera.
    Vec3 bobbinMachinePosition{0.0f};
    Vec3 loomMachinePosition{0.0f};
    // Reward effects start under the holder and fly to the cash or gem icon.
    Widget* cashIcon = nullptr;
    Widget* gemIcon = nullptr;
    Widget* particleHolder = nullptr;
    Widget* listParticleHolder = nullptr;

    IMissionLinks* links = nullptr;
    IMissionLinks& Links() const { return links ? *links : nullLinks; }

    // Subscribes the buttons that are set.
    void Bind();
    // Makes the authored list the scene's list and the current list.
    void SetAuthoredMissions(std::vector<Missions> missions);

    // Walks the list in order: the first mission not complete becomes current and active (its HUD
    // box shown unless hidden); the first complete but not collected becomes current with the
    // reward button; with neither, the box and the button hide and the coming-soon marker shows.
    // Every level mission not yet complete first takes the level its machine has reached
    // (MeasureReachedLevels), so a mission that becomes current never counts from zero.
    void GetNextMission();
    // Each UpgradeLevel mission that is not complete takes its machine's income level or whole
    // optimisation level as its progress, and is complete once that reaches its target. A mission
    // about a machine the game has no record of keeps its progress.
    void MeasureReachedLevels();
    // false shows the HUD box and hides the reward button.
    void UpdateMissionVisibility(bool hidden);

    // Progress of the current mission.
    void UpdateValue(int level);
    void UpdateUnlockMission();
    void UpdateOrderValue(int count);
    // Background progress of every not yet complete mission with this id; changes no display.
    void UpdateUnlockMissionWithoutActive(int missionID);
    void UpdateUpgradeMissionWithoutActive(int missionID, int currentLevel);
    void UpdateOrderCompleteMissionWithoutActive(int missionID, int orderComplete);
    bool IsMissionComplete(int missionId) const;
    // The machineId of the first mission with this id; empty when there is none.
    std::string GetMachineID(int missionID) const;

    // HUD.
    void SetMissionData();
    void SetRewardUI();
    void OnClickClaimReward();
    void OnClickRedirect();
    // The list button is shown once the second loom is bought.
    void ShowMissionListButton();

    // List panel.
    void OnClickOpen();
    void OnClickHide();
    void Init();
    void Hide();

    // Pays `mission`'s reward into the gems or the money.
    void PayReward(const Missions& mission);
    GameManager& Manager() const { return manager_; }

    // IMissionHook
    std::optional<std::string> MissionListJson() const override;
    // Throws JsonRecordError on unreadable text; the list is then left unchanged.
    // Reads the saved list (the authored one when `json` is empty), brought into range: no more
    // missions than the authored list, levels within 0..SavedGameLimits::kMaxLevel, kinds within
    // their enumerations, a reward from zero up to the largest the authored missions give of its
    // kind (money or gems), each value moved logged. A reward that is not a finite number makes
    // the text unreadable.
    void RestoreMissions(const std::string& json, bool hidden) override;

private:
    void BringIntoRange(MissionData& restored) const;
    // The largest reward of `type` in the authored list.
    IdleCurrency LargestReward(RewardType type) const;
    void ShowProgress(const Missions& mission);
    static void ClickSound();
    // The button-press pulse, then `action` (at once when there is no target or effect service).
    static void Pulse(Widget* target, std::function<void()> action);

    GameManager& manager_;
    std::vector<Subscription> subscriptions_;
    static inline IMissionLinks nullLinks;
};

}  // namespace lw
