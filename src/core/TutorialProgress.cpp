/*
 * Restores tutorial progress from the saved store and writes it back. Load takes the main index
 * first, through a reader that copes with three stored kinds, then sends six records through one
 * helper that parses and clamps them. A value that cannot be parsed is set aside under its key and
 * the load goes on. Save writes the fields as they stand, with no range check of its own.
 */
#include "core/TutorialProgress.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

// The main tutorial's index as stored, read from whatever kind it was stored as: a whole number
// stored as a float or as text is that number (logged); text that is no whole number is kept
// aside and counts as the tutorial done, since a stored index means a game that has been saved.
int ReadMainIndex(DataManager& data, int done) {
    const char* key = keys::kTutorialIndex;
    // A key with no stored kind takes the Int case, which reads it with 0, the first step, as the
    // default.
    switch (data.Store().KindOf(key).value_or(PrefKind::Int)) {
        case PrefKind::Int:
            return data.GetInt(key, 0);
        case PrefKind::Float: {
            const float stored = data.GetFloat(key);
            // Up to 2^24 a float holds every whole number exactly, and the bound also keeps the
            // cast to int defined. So 5.0 loads as 5, while 5.5, NaN and 1e9 load as `done`.
            const bool whole = std::isfinite(stored) && std::trunc(stored) == stored &&
                               std::fabs(stored) <= static_cast<float>(1 << 24);
            const int index = whole ? static_cast<int>(stored) : done;
            Log::Error("Saved game: {} = {} is stored as a fraction; loaded as {}", key, stored, index);
            return index;
        }
        case PrefKind::Text:
            break;
    }
    const std::string text = data.GetString(key);
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int index = 0;
    // from_chars skips no blanks, hence the trimming above, and stops at the first character it
    // cannot use, hence the test of `end`: "7.0" stops at the dot and counts as done, as does a
    // number too big for int.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        data.KeepUnreadable(key, text);
        index = done;
    }
    Log::Error("Saved game: {} = \"{}\" is stored as text; loaded as {}", key, text.substr(0, 40), index);
    return index;
}

void ReadRecord(DataManager& data, const char* key, ManagerTutorialData& record, int lastStep) {
    if (!data.HasKey(key)) return;
    try {
        // Assigned only once parsing has succeeded, so a throw leaves the record just as the
        // caller passed it.
        record = FromJson<ManagerTutorialData>(data.GetString(key));
    } catch (const std::exception& e) {
        Log::Error(std::string("Tutorial record \"") + key + "\" unreadable, kept its default: " + e.what());
        data.KeepUnreadable(key, data.GetString(key));
        return;
    }
    const std::string at = std::string(key) + ".";
    SavedGameLimits::ClampInt(at + "managerTutorialIndex", record.managerTutorialIndex, 0, lastStep);
    // The status is clamped as an int and cast back, so a stored number that no enumerator has,
    // such as 7, becomes 3 (Completed).
    int status = static_cast<int>(record.tutorialStatus);
    SavedGameLimits::ClampInt(at + "tutorialStatus", status,
                              static_cast<int>(TutorialStatus::notReadyForStart),
                              static_cast<int>(TutorialStatus::Completed));
    record.tutorialStatus = static_cast<TutorialStatus>(status);
}

}  // namespace

void TutorialProgress::Load(DataManager& data) {
    tutorialIndex = ReadMainIndex(data, kMainTutorialOver);
    // Not a plain clamp, since both ends lead to the same value: 30 and -5 both load as 22, where
    // a clamp would turn -5 into -1. A stored -1 passes unchanged.
    if (tutorialIndex < -1 || tutorialIndex > kMainTutorialOver) {
        SavedGameLimits::LogMoved(keys::kTutorialIndex, std::to_string(tutorialIndex), "-1",
                                  std::to_string(kMainTutorialOver), std::to_string(kMainTutorialOver));
        tutorialIndex = kMainTutorialOver;
    }
    ReadRecord(data, keys::kManagerTutorial, managerTutorialData, kManagerLastStep);
    ReadRecord(data, keys::kPackagingTutorial, packagingTutorialData, kPackagingLastStep);
    ReadRecord(data, keys::kVipTickets, vipTicketsTutorialData, kVipTicketsLastStep);
    ReadRecord(data, keys::kOrderTutorial, orderTutorialData, kOrderLastStep);
    ReadRecord(data, keys::kLoomMachinePurchaseTutorial, loomMachinePurchaseTutorial, kLoomPurchaseLastStep);
    ReadRecord(data, keys::kStoreIncomeTutorial, storeIncomeTutorialData, kStoreIncomeLastStep);
}

void TutorialProgress::Save(DataManager& data) {
    data.SetInt(keys::kTutorialIndex, tutorialIndex);
    data.SetString(keys::kManagerTutorial, ToJson(managerTutorialData));
    data.SetString(keys::kPackagingTutorial, ToJson(packagingTutorialData));
    data.SetString(keys::kVipTickets, ToJson(vipTicketsTutorialData));
    data.SetString(keys::kOrderTutorial, ToJson(orderTutorialData));
    data.SetString(keys::kPrestigeTutorial, ToJson(prestigeTutorialData));
    data.SetString(keys::kLoomMachinePurchaseTutorial, ToJson(loomMachinePurchaseTutorial));
    data.SetString(keys::kStoreIncomeTutorial, ToJson(storeIncomeTutorialData));
}

}  // namespace lw
