/*
 * Fills one mission row and runs its claim. SetData points the row at a mission and draws it; a
 * tap on the claim button plays the cash effect and the pulse, then hides the row, pays through
 * the owner and has the owner's Init fill the rows again. Bind must run after claimButton is set,
 * since a null button gets no handler.
 */
#include "meta/MissionDetailHolder.h"

#include "core/GameManager.h"
#include "meta/Mission.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

MissionDetailHolder::MissionDetailHolder(Mission& owner) : owner_(owner) {}

void MissionDetailHolder::Bind() {
    if (claimButton) subscriptions_.push_back(claimButton->onClick.Subscribe([this] { OnClickClaim(); }));
}

void MissionDetailHolder::SetData(Missions& mission) {
    missions = &mission;
    rewardType = mission.rewardType;
    if (root) root->SetActive(true);
    if (rewardMainImage) rewardMainImage->sprite = mission.missionRewardMainSprite;
    if (titleText) titleText->text = mission.missionDetails;
    if (rewardAmountText) rewardAmountText->text = mission.reward.ToString();
    if (rewardSubImage) rewardSubImage->sprite = mission.missionRewardSubSprite;
    // Claimable means complete and not yet collected, so a paid mission does not offer its button
    // again.
    if (claimButton) claimButton->SetActive(mission.isComplete && !mission.isCollected);
    const bool showsProgress = mission.missionType == MissionType::UpgradeLevel;
    if (progressHolder) progressHolder->SetActive(showsProgress);
    if (showsProgress) {
        if (progressText)
            progressText->text = std::to_string(mission.minLevel) + "/" + std::to_string(mission.maxLevel);
        // minLevel is the progress and maxLevel the goal: 3 of 10 fills 0.3, and a goal of 0 shows
        // a full bar instead of dividing by zero.
        if (progressFill)
            progressFill->SetFillAmount(mission.maxLevel > 0 ? static_cast<float>(mission.minLevel) /
                                                                   static_cast<float>(mission.maxLevel)
                                                             : 1.0f);
    }
}

void MissionDetailHolder::Hide() {
    if (root) root->SetActive(false);
}

void MissionDetailHolder::OnClickClaim() {
    if (!missions) return;
    owner_.Manager().ShowParticle(ParticleTypes::CashCollectEffect, owner_.listParticleHolder,
                                  owner_.cashIcon);
    auto claim = [this] {
        if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
        HapticTouchManager::MediumHapticTouch();
        Hide();
        // Read only now, because Clear may have emptied the pointer while the pulse was playing.
        Missions* mission = missions;
        if (!mission) return;
        if (mission == owner_.currentMission && mission->isMissionActive) {
            owner_.OnClickClaimReward();
        } else {
            mission->isCollected = true;
            owner_.PayReward(*mission);
            owner_.GetNextMission();
        }
        owner_.Init();
    };
    // Without a button or the effects service there is no pulse to wait for, so the claim runs at
    // once.
    if (claimButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*claimButton, claim);
    else
        claim();
}

}  // namespace lw
