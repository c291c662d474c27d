#pragma once
// A headless game with the customer orders built in before the game manager's first frame, fake
// stations (a warehouse whose count the test sets, a packaging worker and truck that record their
// calls), a recording tutorial and missions, and taps that go through the real input router.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/MetaBuilder.h"
#include "core/ActionEvents.h"
#include "meta/CreateCutomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "support/GameFixture.h"
#include "support/TestSceneConfig.h"
#include "support/WidgetProbe.h"

namespace lw::test {

struct FakeStations : IOrderStations {
    int count = 0;
    int capacity = 10;
    bool atRest = true;
    std::vector<std::string> calls;
    std::shared_ptr<CustomerOrder> remembered;

    int WhiteClothCount() const override { return count; }
    int WhiteClothCapacity() const override { return capacity; }
    void MoveDestinationToWhiteClothStorage(const std::shared_ptr<CustomerOrder>& order) override {
        remembered = order;
        calls.push_back("fetch");
    }
    void OrderCancelMove() override { calls.push_back("cancelMove"); }
    bool IsPackagingWorkerAtRest() const override { return atRest; }
    void StartPackagingWorkerSleepCountDown() override { calls.push_back("sleepCountDown"); }
    void ComeingToPackaging() override { calls.push_back("truckIn"); }
    void SetLoom() override { calls.push_back("package"); }
    void SetLoomAndGoForDelivery() override { calls.push_back("truckOut"); }
};

struct FakeTutorial : IOrderTutorial {
    std::vector<std::string> calls;
    void StartOrderTutorial() override { calls.push_back("orderTutorial"); }
    void OnOrderPanelOpening() override { calls.push_back("opening"); }
    void StopHudButtonAnimation() override { calls.push_back("stopHud"); }
    void OnOrderPanelClosed() override { calls.push_back("closed"); }
    void SetFirstOrderClaim() override { calls.push_back("firstClaim"); }
};

struct FakeMissions : IOrderMissions {
    int claims = 0;
    void OnOrderClaimed() override { ++claims; }
};

class OrderFixture : public ::testing::Test {
protected:
    // Boots the game; the orders are built and linked before the saved state is loaded.
    void Boot() {
        f.host = std::make_unique<GameHost>(f.data, f.services.View(), lw::test::TestSceneConfig(), "test");
        for (int i = 0; i < 20 && !f.host->Game(); ++i) f.host->Frame(GameFixture::kFrame);
        ASSERT_NE(f.host->Game(), nullptr);
        BuildMeta(f.Game());
        MetaObjects* objects = FindMetaObjects(f.Game());
        ASSERT_NE(objects, nullptr);
        gen = objects->createCutomerOrder.get();
        panel = objects->orderStatus.get();
        panel->links = {&stations, &tutorial, &missions};
        for (int i = 0; i < 120 && !f.Started(); ++i) f.host->Frame(GameFixture::kFrame);
        ASSERT_TRUE(f.Started());
    }

    // Cloth reaches the warehouse for the first time: the batch is made at once.
    void FirstCloth(int warehouseCount, bool firstOrderCreated = true) {
        f.Data().isFirstOrderCreated = firstOrderCreated;
        stations.count = warehouseCount;
        gen->OnClothStoredAtWarehouse();
    }

    Widget* W(const std::string& name) const { return f.host->Game()->ui->FindDescendant(name); }
    bool Shown(const std::string& name) const { return test::Shown(*f.host->Game(), name); }
    std::string TextOf(const std::string& name) const { return test::TextOf(*f.host->Game(), name); }

    // A finger tap on the widget's centre through the input router, then time for the press pulse.
    void Tap(const std::string& name) { test::Tap(f, name, 0.3f); }

    void OpenPanel() { Tap("OrderButton"); }
    void Deliver(int pieces) { ActionEvents::ReachPackagingArea(pieces); }
    CustomerOrder& Current() const { return *panel->customerOrder; }

    GameFixture f;
    FakeStations stations;
    FakeTutorial tutorial;
    FakeMissions missions;
    CreateCutomerOrder* gen = nullptr;
    OrderStatus* panel = nullptr;
};

}  // namespace lw::test
