#pragma once
// The small interfaces through which the order generator and the order panel reach the stations,
// the tutorial and the missions, which live in other folders. Every method has a do-nothing
// default, so the orders run (and their tests play) without those objects; the scene builder
// installs the real ones.
#include <memory>

namespace lw {

struct CustomerOrder;

// The white-cloth warehouse, the packaging worker and the delivery truck.
class IOrderStations {
public:
    virtual ~IOrderStations() = default;
    // Pieces of white cloth in the warehouse, and its slot count.
    virtual int WhiteClothCount() const { return 0; }
    virtual int WhiteClothCapacity() const { return 0; }
    // Packaging worker: remember `order` and, if awake and the warehouse holds cloth, fetch it.
    virtual void MoveDestinationToWhiteClothStorage(const std::shared_ptr<CustomerOrder>& /*order*/) {}
    // Packaging worker: the order was cancelled; go back to the rest spot.
    virtual void OrderCancelMove() {}
    virtual bool IsPackagingWorkerAtRest() const { return true; }
    // Packaging worker: the first sleep countdown, when cloth first reaches the warehouse.
    virtual void StartPackagingWorkerSleepCountDown() {}
    // Truck: drive in empty (accept), show the next package (each delivery), load up and leave
    // (order filled).
    virtual void ComeingToPackaging() {}
    virtual void SetLoom() {}
    virtual void SetLoomAndGoForDelivery() {}
};

// The tutorial's part in the order flow.
class IOrderTutorial {
public:
    virtual ~IOrderTutorial() = default;
    // Cloth reached the warehouse for the first time: the order tutorial starts, or waits while
    // another panel is open.
    virtual void StartOrderTutorial() {}
    // The order panel is opening: re-enables the HUD buttons when the tutorial is at its order step.
    virtual void OnOrderPanelOpening() {}
    // The tutorial's HUD button animation stops while the panel is open.
    virtual void StopHudButtonAnimation() {}
    // The order panel closed: the tutorial decides what comes next and resumes the HUD animation.
    virtual void OnOrderPanelClosed() {}
    // An order was claimed (sets the tutorial's first-claim flag).
    virtual void SetFirstOrderClaim() {}
};

// The missions' part: a claimed order counts towards the order missions.
class IOrderMissions {
public:
    virtual ~IOrderMissions() = default;
    virtual void OnOrderClaimed() {}
};

// The links of the order objects; unset entries use the do-nothing defaults.
struct OrderLinks {
    IOrderStations* stations = nullptr;
    IOrderTutorial* tutorial = nullptr;
    IOrderMissions* missions = nullptr;

    IOrderStations& Stations() const { return stations ? *stations : nullStations; }
    IOrderTutorial& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    IOrderMissions& Missions() const { return missions ? *missions : nullMissions; }

private:
    static inline IOrderStations nullStations;
    static inline IOrderTutorial nullTutorial;
    static inline IOrderMissions nullMissions;
};

}  // namespace lw
