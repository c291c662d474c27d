#include "core/TutorialProgress.h"

#include <exception>

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

void ReadRecord(DataManager& data, const char* key, ManagerTutorialData& record) {
    if (!data.HasKey(key)) return;
    try {
        record = FromJson<ManagerTutorialData>(data.GetString(key));
    } catch (const std::exception& e) {
        Log::Error(std::string("Tutorial record \"") + key + "\" unreadable, kept its default: " + e.what());
        data.KeepUnreadable(key, data.GetString(key));
    }
}

}  // namespace

void TutorialProgress::Load(DataManager& data) {
    tutorialIndex = data.GetInt(keys::kTutorialIndex, 0);
    ReadRecord(data, keys::kManagerTutorial, managerTutorialData);
    ReadRecord(data, keys::kPackagingTutorial, packagingTutorialData);
    ReadRecord(data, keys::kVipTickets, vipTicketsTutorialData);
    ReadRecord(data, keys::kOrderTutorial, orderTutorialData);
    ReadRecord(data, keys::kLoomMachinePurchaseTutorial, loomMachinePurchaseTutorial);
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
