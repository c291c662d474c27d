#pragma once
// Small interfaces through which the saved-state restore, the new game and the money setter reach
// stations, screens and records that live in higher layers. Every method has a do-nothing
// default, so a scene without those objects still loads and saves.
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "currency/IdleCurrency.h"

namespace lw {

struct GameData;

// The stations' part of loading and of a new game, called in the restore order.
class IStationRestore {
public:
    virtual ~IStationRestore() = default;
    // Plots and farm: the packaging worker (when its countdown was started) and the bobbin-store
    // worker's capacity. The data part (seeding index, farm store, balances) is done by the caller.
    virtual void RestoreFarm(GameData&) {}
    // Plot states, farm-store bundles shown, hired collectors and sowers spawned.
    virtual void RestorePlots(GameData&) {}
    // Farm trolleys activated; the factory trolley's capacity and path speed.
    virtual void RestoreFactoryCottonStorage(GameData&) {}
    virtual void RestoreBobbinMachines(GameData&) {}
    virtual void RestoreLoomStorage(GameData&) {}
    virtual void RestoreLooms(GameData&) {}
    // The cloth store's count, the cloth worker's speed and capacity.
    virtual void RestoreWhiteClothStorage(GameData&) {}
    // A new game after a prestige: one collector spawned, farm trolleys activated, the packaging
    // worker restored.
    virtual void StartPrestigeGame(GameData&) {}
    // Every new game: the trolleys' and the bobbin-store worker's capacities on the movers.
    virtual void ApplyNewGameCapacities(GameData&) {}
};

// The customer order's part of saving and loading.
class IOrderHook {
public:
    virtual ~IOrderHook() = default;
    // JSON of the current customer order for "ordreStatus"; nothing when there is none to store.
    virtual std::optional<std::string> CurrentOrderJson() const { return std::nullopt; }
    // The order branch of the cloth-store restore, given the stored "ordreStatus" text if any.
    virtual void RestoreOrder(GameData&, const std::optional<std::string>& /*storedOrder*/) {}
};

// The mission list's part of saving and loading. RestoreMissions may throw on unreadable text.
class IMissionHook {
public:
    virtual ~IMissionHook() = default;
    virtual std::optional<std::string> MissionListJson() const { return std::nullopt; }
    virtual void RestoreMissions(const std::string& /*json*/, bool /*isMissionHide*/) {}
};

// The tutorial's reactions to loading and to the money setter.
class ITutorialHook {
public:
    virtual ~ITutorialHook() = default;
    virtual void FindStep() {}
    virtual void ArmLoomPurchaseTutorial() {}
    virtual void StartPrestigeTutorial() {}
    // A new game has been set up (after its first step was shown).
    virtual void NewGameStarted() {}
};

// Managers as the new game and the money setter need them.
// What an unlocked trolley manager grants the line it runs: bundles or pieces more per trip, a
// multiplier of the driving speed, and automation (its trolley never falls asleep). The defaults
// grant nothing.
struct TrollyManagerGrant {
    int capacity = 0;
    float speedMultiplier = 1.0f;
    bool automate = false;
};

class IManagerHook {
public:
    virtual ~IManagerHook() = default;
    // What the trolley manager of this line (FarmTrolly, PackagingTrolly) grants now.
    virtual TrollyManagerGrant TrollyGrant(ManagerSubType) const { return {}; }
    // The income multiplier of the machine manager serving this kind, when there is one.
    virtual std::optional<double> MachineManagerIncomeMultiplier(ManagerSubType) const {
        return std::nullopt;
    }
    virtual void AddCardToFirstMachineManager() {}
    // Whether the machine manager serving this kind is unlocked (it then collects its machine's
    // store income as it is earned).
    virtual bool IsMachineManagerUnlocked(ManagerSubType) const { return false; }
    // One manager card as a reward: it goes to the manager that needs one most (see
    // ManagerHandler), whose record is written to the store; returns that manager's name, empty
    // when the scene has no manager.
    virtual std::string GiveRewardCard() { return {}; }
    // Writes every manager's record (a full save does, so that they land in its commit).
    virtual void SaveRecords() {}
};

// The per-machine upgrade records kept under their own preference keys.
class IUpgradeRecords {
public:
    virtual ~IUpgradeRecords() = default;
    virtual void Load() {}
    virtual void Save() {}
    virtual void ResetToDefaults() {}
    virtual void DeleteBobbinKeys() {}
    virtual IdleCurrency CellEarning() const { return IdleCurrency(0, 0); }
};

// Screen cues that follow the money balance.
class IMoneyCues {
public:
    virtual ~IMoneyCues() = default;
    virtual void ActivateLoomTopBarEntry() {}
    virtual void ShowLoomArrow(int /*loomNumber*/, bool /*shown*/) {}
    virtual void ShowLoom3BasePlate() {}
    virtual bool IsMachineScreenOpen() const { return false; }
    virtual void RefreshMachineScreenButtons(const IdleCurrency& /*money*/) {}
    virtual void ShowPrestigeIcon(bool /*shown*/) {}
};

// The notification service's reminder hook and its cancel, used when the app goes to the background.
class INotificationHook {
public:
    virtual ~INotificationHook() = default;
    virtual void ScheduleReminders() {}
    virtual void CancelPending() {}
};

// Sounds and haptic taps the core's own effects give (the feedback services provide them).
class IFeedback {
public:
    virtual ~IFeedback() = default;
    virtual void PlayCashCollection() {}
    virtual void StopCashCollection() {}
    virtual void PlayParticleSound() {}
    // Money, business coins or gems were spent: the purchase sound.
    virtual void PlayPurchase() {}
    virtual void LightHaptic() {}
    // The factory's background music, stopped while the tile-match mini-game is open.
    virtual void StopBackgroundMusic() {}
    virtual void PlayBackgroundMusic() {}
};

// Every hook the core calls; unset entries use the do-nothing defaults.
struct SceneHooks {
    IStationRestore* stations = nullptr;
    IOrderHook* order = nullptr;
    IMissionHook* missions = nullptr;
    ITutorialHook* tutorial = nullptr;
    IManagerHook* managers = nullptr;
    IUpgradeRecords* upgrades = nullptr;
    IMoneyCues* moneyCues = nullptr;
    INotificationHook* notifications = nullptr;
    IFeedback* feedback = nullptr;

    IStationRestore& Stations() const { return stations ? *stations : nullStations; }
    IOrderHook& Order() const { return order ? *order : nullOrder; }
    IMissionHook& Missions() const { return missions ? *missions : nullMissions; }
    ITutorialHook& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    IManagerHook& Managers() const { return managers ? *managers : nullManagers; }
    IUpgradeRecords& Upgrades() const { return upgrades ? *upgrades : nullUpgrades; }
    IMoneyCues& MoneyCues() const { return moneyCues ? *moneyCues : nullMoneyCues; }
    INotificationHook& Notifications() const { return notifications ? *notifications : nullNotifications; }
    IFeedback& Feedback() const { return feedback ? *feedback : nullFeedback; }

    // The names of the hooks a full game scene must have wired and has not, in declaration order;
    // the tutorial's only when `withTutorial`. A do-nothing default in a full scene is a wiring slip.
    std::vector<const char*> Unwired(bool withTutorial) const {
        std::vector<const char*> missing;
        const auto need = [&missing](const void* hook, const char* name) {
            if (!hook) missing.push_back(name);
        };
        need(stations, "stations");
        need(order, "order");
        need(missions, "missions");
        if (withTutorial) need(tutorial, "tutorial");
        need(managers, "managers");
        need(upgrades, "upgrades");
        need(moneyCues, "moneyCues");
        need(notifications, "notifications");
        need(feedback, "feedback");
        return missing;
    }

private:
    static inline IStationRestore nullStations;
    static inline IOrderHook nullOrder;
    static inline IMissionHook nullMissions;
    static inline ITutorialHook nullTutorial;
    static inline IManagerHook nullManagers;
    static inline IUpgradeRecords nullUpgrades;
    static inline IMoneyCues nullMoneyCues;
    static inline INotificationHook nullNotifications;
    static inline IFeedback nullFeedback;
};

}  // namespace lw
