#pragma once
// Preference keys of the game core. Stored files depend on these texts: never change them.

namespace lw::keys {

inline constexpr const char* kGameData = "gameData";
inline constexpr const char* kGameMissionData = "gameMissionData";
// The format number of the full save (core/SaveFormat.h).
inline constexpr const char* kSaveFormat = "saveFormat";
inline constexpr const char* kOrdreStatus = "ordreStatus";
inline constexpr const char* kPrestigeIndex = "PRESTIGE_INDEX";
inline constexpr const char* kTutorialIndex = "tutorialIndex";
inline constexpr const char* kManagerTutorial = "managerTutorial";
inline constexpr const char* kPackagingTutorial = "packagingTutorial";
inline constexpr const char* kVipTickets = "vipTickets";
inline constexpr const char* kOrderTutorial = "orderTutorial";
inline constexpr const char* kPrestigeTutorial = "prestigeTutorial";
inline constexpr const char* kLoomMachinePurchaseTutorial = "loomMachinePurchaseTutorial";
// The lesson that shows where a machine's store income waits (a ManagerTutorialData record).
inline constexpr const char* kStoreIncomeTutorial = "storeIncomeTutorial";
inline constexpr const char* kOfflineGameTime = "offline_game_time";
// The UTC time of the last full save, in the universal full date/time pattern, beside the local
// "offline_game_time" (which stays as it is): the welcome back measures the time away with it.
inline constexpr const char* kOfflineGameTimeUtc = "offline_game_time_utc";
// The welcome-back pay decided at a start and not credited yet (an OfflineEarnings record): it is
// saved with the new "offline_game_time_utc", so a crash before OK loses neither, and deleted in
// the commit that holds the credited money.
inline constexpr const char* kOfflinePendingPay = "offline_pending_pay";
inline constexpr const char* kFreeTimeTravelTime = "Free_TimeTravel_Time";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kHaptic = "Haptic";
inline constexpr const char* kNotification = "Notification";
inline constexpr const char* kDeleteAll = "DeleteAll";
inline constexpr const char* kUserTotalCell = "user_total_cell";
inline constexpr const char* kFirstOpen = "first_open";
// Our own: the gem and business-coin balances carried from a prestige into the next game.
inline constexpr const char* kPrestigeCarryGems = "prestigeCarryGems";
inline constexpr const char* kPrestigeCarryBizCoins = "prestigeCarryBizCoins";

}  // namespace lw::keys
