/*
 * Moves the tutorial's progress between the saved keys in DataManager and the fields of
 * TutorialProgress. Load takes the index first, then sends each side record it reads through one
 * helper that parses it, falls back when that fails and brings its numbers into range. Save writes
 * the index as an integer and each record as JSON text under its own key.
 */
#include "core/TutorialProgress.h"

#include <exception>
#include <string>

#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

// A missing key returns early, so the record keeps whatever it held before the call; lastStep is
// the highest step this tutorial may load with.
void ReadRecord(DataManager& data, const char* key, ManagerTutorialData& record, int lastStep) {
    if (!data.HasKey(key)) return;
    try {
        // The assignment happens only once the whole text has parsed, so an exception leaves the
        // record as it was.
        record = FromJson<ManagerTutorialData>(data.GetString(key));
    } catch (const std::exception& e) {
        Log::Error(std::string("Tutorial record \"") + key + "\" unreadable, kept its default: " + e.what());
        data.KeepUnreadable(key, data.GetString(key));
        return;
    }
    const std::string at = std::string(key) + ".";
    SavedGameLimits::ClampInt(at + "managerTutorialIndex", record.managerTutorialIndex, 0, lastStep);
    // ClampInt needs an int reference, so the status goes through a plain int and back: a saved 7
    // becomes 3 (Completed), a saved -2 becomes 0.
    int status = static_cast<int>(record.tutorialStatus);
    SavedGameLimits::ClampInt(at + "tutorialStatus", status,
                              static_cast<int>(TutorialStatus::notReadyForStart),
                              static_cast<int>(TutorialStatus::Completed));
    record.tutorialStatus = static_cast<TutorialStatus>(status);
}

}  // namespace

void TutorialProgress::Load(DataManager& data) {
    tutorialIndex = data.GetInt(keys::kTutorialIndex, 0);
    // This is not a nearest-value clamp, which would turn -2 into -1. With the end at 22, both -2
    // and 23 load as 22, while -1 and 22 stay as they are.
    if (tutorialIndex < -1 || tutorialIndex > kMainTutorialOver) {
        // Logged before the assignment below, because the message needs the old value.
        SavedGameLimits::LogMoved(keys::kTutorialIndex, std::to_string(tutorialIndex), "-1",
                                  std::to_string(kMainTutorialOver), std::to_string(kMainTutorialOver));
        tutorialIndex = kMainTutorialOver;
    }
    ReadRecord(data, keys::kManagerTutorial, managerTutorialData, kManagerLastStep);
    ReadRecord(data, keys::kPackagingTutorial, packagingTutorialData, kPackagingLastStep);
    ReadRecord(data, keys::kVipTickets, vipTicketsTutorialData, kVipTicketsLastStep);
    ReadRecord(data, keys::kOrderTutorial, orderTutorialData, kOrderLastStep);
    ReadRecord(data, keys::kLoomMachinePurchaseTutorial, loomMachinePurchaseTutorial, kLoomPurchaseLastStep);
}

void TutorialProgress::Save(DataManager& data) {
    data.SetInt(keys::kTutorialIndex, tutorialIndex);
    data.SetString(keys::kManagerTutorial, ToJson(managerTutorialData));
    data.SetString(keys::kPackagingTutorial, ToJson(packagingTutorialData));
    data.SetString(keys::kVipTickets, ToJson(vipTicketsTutorialData));
    data.SetString(keys::kOrderTutorial, ToJson(orderTutorialData));
    data.SetString(keys::kPrestigeTutorial, ToJson(prestigeTutorialData));
    data.SetString(keys::kLoomMachinePurchaseTutorial, ToJson(loomMachinePurchaseTutorial));
}

}  // namespace lw
