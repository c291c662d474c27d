#pragma once
#include "core/Behaviour.h"
#include "managers/ManagerCommanData.h"

namespace lw {

class DataManager;
class ManagerWalk;
class Node;

// A manager of the scene: its common data, its saved record under its own name, and, for most
// kinds, a figure walking at its station while it is unlocked. Owned by the scene's manager
// objects, which call OnEnable once the scene is built and OnDisable before it goes.
class ManagerBase : public Behaviour {
public:
    explicit ManagerBase(DataManager& data) : data_(data) {}

    ManagerCommanData managerCommanData;
    // The walk of this manager's figure; null without a figure.
    ManagerWalk* managerWalk = nullptr;

    // Stores the record as JSON under `managerName`.
    virtual void SaveData() = 0;
    // Reads the record stored under `managerName`; an unreadable or missing one keeps the values
    // this manager has.
    virtual void LoadData() = 0;
    virtual void GetData() = 0;
    // The costs of the next level-up, after a level-up.
    virtual void UpdateCardAndBizCoin() = 0;

    // The figure in the world; null for a kind without one.
    virtual Node* Figure() const { return nullptr; }

    // The object is enabled: the record is loaded, the figure named in it and shown (and walking)
    // only while unlocked.
    virtual void OnEnable();
    // The object is disabled: the record is saved.
    virtual void OnDisable() { SaveData(); }
    void OnApplicationQuit() override { SaveData(); }

    // One more card towards the next level-up (a reward's card, the prestige card).
    void AddCard() { managerCommanData.currentCardTotal += 1; }

    // Shows the figure and starts its walk (nothing without a figure).
    void ShowFigureWalking();

    // The highest level a record may hold: the card cost doubles with each level, so beyond it
    // the cost would not fit an int.
    static constexpr int kMaxManagerLevel = 30;

protected:
    // Brings the common values of a loaded record into their ranges (level, cards, costs and
    // kinds), each value moved logged.
    void BringLoadedIntoRange();

    DataManager& data_;
};

}  // namespace lw
