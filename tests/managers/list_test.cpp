#include <gtest/gtest.h>

#include "content/ScreenBuilder.h"
#include "managers/ManagerFixture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "screens/ClickOnObject.h"
#include "screens/ScreenObjects.h"

namespace lw {
namespace {

class ManagerList : public test::ManagerFixture {
protected:
    void SetUp() override { Boot(); }

    // Which parts of a row are visible or usable, so that a case can state a whole row as six
    // flags in this order.
    struct RowView {
        bool question, information, unlock, openInteractable, multiplier, automation;
    };
    // Builds the widget names from the row's id, as in ManagerRow_bobbin_2_OpenButton. An open
    // button that is absent or is no Button reads as not interactable instead of being
    // dereferenced.
    RowView Row(const std::string& id) const {
        const std::string n = "ManagerRow_" + id;
        auto* open = dynamic_cast<Button*>(W(n + "_OpenButton"));
        return {Shown(n + "_QuestionMark"),     Shown(n + "_Information"), Shown(n + "_UnlockButton"),
                open && open->IsInteractable(), Shown(n + "_Multiplier"),  Shown(n + "_AutomationMarker")};
    }
    // Matches the tap target by node identity, not by name. A node without one throws, which gtest
    // reports as a failure of the running test.
    ClickOnObject& TapTargetOf(const Node* node) {
        for (auto& t : FindScreenObjects(f.Game())->tapTargets)
            if (t->node == node) return *t;
        throw std::runtime_error("no tap target");
    }
};

// A machine manager is unavailable until it holds a card; then it can be unlocked; once unlocked
// its row shows level, cards and multiplier.
TEST_F(ManagerList, MachineRowFollowsCardsAndUnlock) {
    const struct {
        int cards, level;
        float multiplier;
        RowView view;
        // Null for the row with the question mark, whose level and card texts are then not
        // compared.
        const char *picture, *level_, *cardsText;
    } cases[] = {
        {0, 0, 1.0f, {true, false, false, false, false, false}, "icon_unknown_manager", nullptr, nullptr},
        {1, 0, 1.0f, {false, true, true, true, false, false}, "icon_idris_grey", "Lv.0", "1/2"},
        {3, 2, 3.0f, {false, true, false, true, true, false}, "icon_idris", "Lv.2", "3/8"},
    };
    MachineWorkerManager& idris = Machine("Idris");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        ManagerCommanData& d = idris.managerCommanData;
        d.currentCardTotal = c.cards;
        d.managerLevel = c.level;
        d.isUnlock = c.level > 0;
        // Two level-ups double the two cards needed twice, 2 to 4 to 8, hence "3/8" in the last
        // case.
        d.requiredCard = c.level > 0 ? 8 : 2;
        idris.machineManagerData.incomeMultiplier = c.multiplier;
        List().Init();
        const RowView v = Row("bobbin_2");
        EXPECT_EQ(v.question, c.view.question);
        EXPECT_EQ(v.information, c.view.information);
        EXPECT_EQ(v.unlock, c.view.unlock);
        EXPECT_EQ(v.openInteractable, c.view.openInteractable);
        EXPECT_EQ(v.multiplier, c.view.multiplier);
        // d refers to the live record, so this reads the flag as Init left it: false with no card,
        // true from the first card on.
        EXPECT_EQ(d.isActive, c.cards != 0);
        EXPECT_EQ(dynamic_cast<Image*>(W("ManagerRow_bobbin_2_Picture"))->sprite, c.picture);
        if (c.level_) {
            EXPECT_EQ(TextOf("ManagerRow_bobbin_2_Level"), c.level_);
            EXPECT_EQ(TextOf("ManagerRow_bobbin_2_ProgressText"), c.cardsText);
        }
    }
    // The row still shows the last case, where 3.0 is written without decimals.
    EXPECT_EQ(TextOf("ManagerRow_bobbin_2_Multiplier"), "X 3");
}

// A trolley manager turns available when its line has moved the goods it needs.
TEST_F(ManagerList, TrolleyRowTurnsAvailableAtItsRequirement) {
    const struct {
        const char *manager, *row;
        int moved;
        bool available;
        const char* require;
    } cases[] = {
        {"Otto", "FarmTrolly", 49, false, "Require 49/50 Bundle transported"},
        {"Otto", "FarmTrolly", 50, true, nullptr},
        {"Wren", "PackagingTrolly", 29, false, "Require 29/30 products packaged"},
        {"Wren", "PackagingTrolly", 31, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manager) + " " + std::to_string(c.moved));
        // Cleared so that a true flag below comes from this Init and not from an earlier case.
        Trolly(c.manager).managerCommanData.isActive = false;
        // Both totals get the same number, and the case's manager decides which limit counts: 50
        // for Otto, 30 for Wren. The 31 shows that going past the limit works as well as meeting
        // it exactly.
        f.Data().farmTrollyDeliveryTotal = c.moved;
        f.Data().packageWorkerTransportedPackage = c.moved;
        List().Init();
        EXPECT_EQ(Trolly(c.manager).managerCommanData.isActive, c.available);
        EXPECT_EQ(Row(c.row).question, !c.available);
        EXPECT_EQ(Row(c.row).unlock, c.available);
        EXPECT_FALSE(Row(c.row).multiplier);
        if (c.require) {
            EXPECT_EQ(TextOf(std::string("ManagerRow_") + c.row + "_RequireText"), c.require);
        }
    }
    // The row's holder must point at the live manager, not at a copy of it.
    EXPECT_EQ(List().farmTrollyManagerDetailsHolder->trollyManager, &Trolly("Otto"));
}

// The trolley manager's upgrade takes the biz coins and cards, levels and unlocks it and turns
// its automation on; short of biz coins it shows the not-enough panel and changes nothing.
TEST_F(ManagerList, TrolleyUpgrade) {
    TrollyManager& otto = Trolly("Otto");
    otto.managerCommanData.isActive = true;
    SetBizCoins(24);
    Panel().SetTrollyManager(&otto);
    EXPECT_EQ(TextOf("ManagerSubTypeText"), "Manager: Farm trolley") << "in the player's words";
    EXPECT_TRUE(Shown("ManagerTrollySection"));
    EXPECT_FALSE(Shown("ManagerMachineSection"));
    Panel().UpdateTrollyManager();
    EXPECT_FALSE(otto.managerCommanData.isUnlock);
    EXPECT_TRUE(Shown("NotEnoughResourcePanel"));
    EXPECT_TRUE(f.log.Contains("No enough Money"));
    Tap("NotEnoughResourceCloseButton");

    SetBizCoins(25);
    Tap("ManagerUnlockButton");
    EXPECT_TRUE(otto.managerCommanData.isUnlock);
    EXPECT_EQ(otto.managerCommanData.managerLevel, 1);
    EXPECT_EQ(otto.managerCommanData.currentCardTotal, 0);
    EXPECT_EQ(otto.managerCommanData.requiredCard, 4);
    EXPECT_TRUE(otto.trollyManagerData.automate);
    EXPECT_NEAR(BizCoins(), 0.0, 1e-9);
    EXPECT_TRUE(otto.Figure()->IsActive());
    EXPECT_EQ(TextOf("ManagerAutomationText"), "Automation: On");
    Panel().Hide();
    List().Init();
    EXPECT_TRUE(Row("FarmTrolly").automation);
}

// The manager office opens the list; a manager figure opens the panel on its own manager.
TEST_F(ManagerList, WorldTapsOnTheOfficeAndTheFigures) {
    Node* office = f.Game().world->FindByName("ManagerOffice");
    ASSERT_NE(office, nullptr);
    // Calls the handler directly with no event data, so neither the camera nor the input routing
    // plays a part.
    TapTargetOf(office).OnPointerUp(nullptr);
    EXPECT_TRUE(Shown("ManagerList"));
    List().Hide();

    // One manager of each kind. Nora comes first, so Otto's pass also shows that no machine
    // manager is left behind in the panel.
    for (const char* name : {"Nora", "Otto"}) {
        SCOPED_TRACE(name);
        ManagerBase* m = objects->Find(name);
        TapTargetOf(m->Figure()).OnPointerUp(nullptr);
        EXPECT_TRUE(Shown("ManagerPanel"));
        EXPECT_EQ(TextOf("ManagerNameText"), name);
        // The expected section follows from the object's real type rather than from a second
        // table.
        const bool machine = dynamic_cast<MachineWorkerManager*>(m) != nullptr;
        EXPECT_EQ(Panel().machineWorkerManager != nullptr, machine);
        EXPECT_EQ(Shown("ManagerMachineSection"), machine);
        Panel().Hide();
    }
}

TEST_F(ManagerList, ManagerTutorialSteps) {
    tutorial.started = true;
    tutorial.index = 1;  // sent to the manager office
    List().Init();
    // The order matters here, since the calls are joined in the sequence in which they were made.
    EXPECT_EQ(tutorial.Calls(), "hideArrow,advance,stopFollow,stopHud");
    tutorial.calls.clear();
    List().Init();  // another step: only the HUD animation stops
    EXPECT_EQ(tutorial.Calls(), "stopHud");
    tutorial.calls.clear();

    Tap("ManagerRow_bobbin_1_OpenButton");
    EXPECT_EQ(tutorial.Calls(), "advance");
    // Started at 1, moved on once by the first Init and once by opening the row.
    EXPECT_EQ(tutorial.index, 3);
    Panel().Hide();
    // Drops whatever hiding the panel recorded, leaving just the calls made by closing the list.
    tutorial.calls.clear();
    Tap("ManagerListCloseButton");
    EXPECT_FALSE(Shown("ManagerList"));
    EXPECT_EQ(tutorial.Calls(), "checkLeft,resumeHud");
}

// Closing the panel hands a machine manager back to an open machine screen.
TEST_F(ManagerList, CloseRefreshesAnOpenMachineScreen) {
    for (bool open : {false, true}) {
        screen.open = open;
        // Emptied on each pass, so the count belongs to this close alone.
        screen.refreshed.clear();
        Panel().SetMachineWorkerManager(&Machine("Lena"));
        Tap("ManagerPanelCloseButton");
        EXPECT_FALSE(Shown("ManagerPanel"));
        EXPECT_EQ(screen.refreshed.size(), open ? 1u : 0u);
    }
    // The last pass had the screen open, so its single entry is still here.
    EXPECT_EQ(screen.refreshed.front(), &Machine("Lena"));
    EXPECT_EQ(Handler().FindMachineWorkerManager(ManagerSubType::loom_1), &Machine("Lena"));
    EXPECT_EQ(Handler().FindTrollyManager(ManagerSubType::PackagingTrolly), &Trolly("Wren"));
    // A trolley manager of this type exists, yet the machine lookup does not find it.
    EXPECT_EQ(Handler().FindMachineWorkerManager(ManagerSubType::FarmTrolly), nullptr);
}

}  // namespace
}  // namespace lw
