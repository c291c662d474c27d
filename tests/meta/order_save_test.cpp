/*
 * Covers the stored order from both sides: which JSON a save writes, and what a boot makes of each
 * stored state and warehouse count. The Restore tests fill the store first and then boot, since
 * loading happens during the boot. A stored order either resumes in the panel, turns into a
 * countdown or a fresh batch, or leaves the panel empty. The last test is separate and checks that
 * the loader of the order scene file accepts the shipped file and names the problem in broken
 * ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "OrderFixture.h"
#include "core/GameData.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Image.h"

namespace lw::test {
namespace {

using SavedOrder = OrderFixture;

// Fixed contents let the saved text be compared character by character. The remainder is not a
// constructor argument and is set afterwards, so it can differ from the count as in a
// half-delivered order.
CustomerOrder Order(OrderStatusType state, int count, int remaining) {
    CustomerOrder order(2, "Hurry, please!", IdleCurrency(0.5, 3), IdleCurrency(0.2, 1), true,
                        FashionType::WhiteCloth, count, 0, state);
    order.remainingProduct = remaining;
    return order;
}

TEST_F(SavedOrder, IsWrittenWithTheSaveInFieldOrderWithPictureIndices) {
    Boot();
    f.Manager().SaveData();
    EXPECT_FALSE(f.data.HasKey(keys::kOrdreStatus)) << "nothing is stored while there is no order";

    panel->customerOrder = std::make_shared<CustomerOrder>(Order(OrderStatusType::Accepted, 3, 2));
    // The panel's status has to be set along with the record, because the saved status follows the
    // panel and not the record.
    panel->orderStatusType = OrderStatusType::Accepted;
    f.Manager().SaveData();
    // Key order, names and number forms are all part of the check, since saves already on a device
    // must stay readable. The picture is stored as index 2, and the enums as numbers: WhiteCloth
    // is 0, Accepted is 1.
    EXPECT_EQ(
        f.data.GetString(keys::kOrdreStatus),
        R"({"customerSprite":2,"customerQuotes":"Hurry, please!","orderValue":{"m_value":0.5,"m_exp":3},)"
        R"("bizValue":{"m_value":0.2,"m_exp":1},"isOrderNormal":true,"productType":0,"productCount":3,)"
        R"("productSprite":0,"orderStatusType":1,"remainingProduct":2})");
}

TEST_F(SavedOrder, ACancelledOrderIsNotStoredAsAccepted) {
    Boot();
    FirstCloth(5);
    OpenPanel();
    Tap("OrderAcceptButton");
    ASSERT_EQ(FromJson<CustomerOrder>(*panel->CurrentOrderJson()).orderStatusType, OrderStatusType::Accepted);
    Tap("OrderCancelButton");
    // Record and saved text differ on purpose of the check: memory says Accepted while the text
    // carries the panel's CountDown. Saving the record's own status would bring a cancelled order
    // back as accepted.
    EXPECT_EQ(Current().orderStatusType, OrderStatusType::Accepted) << "in memory the record keeps its state";
    EXPECT_EQ(FromJson<CustomerOrder>(*panel->CurrentOrderJson()).orderStatusType,
              OrderStatusType::CountDown);
}

// The store as a game with this warehouse count and stored order left it.
class Restore : public OrderFixture {
protected:
    // Everything is written before Boot, which reads it. The fake station does not take its count
    // from the saved game, so both get the same number. With no stored order the key is not
    // written at all.
    void BootWith(int warehouse, const std::optional<std::string>& storedOrder) {
        GameData saved;
        saved.whiteClothStorage = warehouse;
        saved.isFirstOrderCreated = true;
        f.data.SetString(keys::kGameData, ToJson(saved));
        if (storedOrder) f.data.SetString(keys::kOrdreStatus, *storedOrder);
        stations.count = warehouse;
        Boot();
    }
};

TEST_F(Restore, EachStoredStateRestoresAsTheLoadStepSays) {
    struct Case {
        const char* name;
        int warehouse;
        std::optional<std::string> stored;
        bool started;
        bool countingDown;
        bool startOrderLogged;
        std::optional<OrderStatusType> panelState;  // nothing: the panel holds no order
        // Pieces already delivered, the count minus the remainder: 3 ordered with 1 left gives 2.
        float delivered;
        bool freshBatch = false;  // a new batch is shown at once
    };
    const auto json = [](OrderStatusType state, int count, int remaining) {
        return std::optional<std::string>(ToJson(Order(state, count, remaining)));
    };
    // The remainder decides how an order resumes, not the stored status alone: a completed record
    // with 1 of 2 left returns as Accepted, and an accepted one with nothing left returns as
    // Completed.
    const Case cases[] = {
        // Cloth waits with no order to restore: the flow starts as when cloth arrives (a full
        // warehouse would never take the cloth that starts it otherwise).
        {"no stored order", 5, std::nullopt, true, false, true, std::nullopt, 0, true},
        {"empty text", 5, "", true, false, true, std::nullopt, 0, true},
        {"unreadable text", 5, "{\"customerSprite\":", true, false, true, std::nullopt, 0, true},
        {"a list, not an object", 5, "[1,2]", true, false, true, std::nullopt, 0, true},
        {"no stored order, empty store", 0, std::nullopt, false, false, false, std::nullopt, 0},
        {"rejected, cloth in store", 5, json(OrderStatusType::Rejected, 2, 2), true, true, true,
         OrderStatusType::CountDown, 0},
        {"claimed, empty store", 0, json(OrderStatusType::OrderClaim, 2, 0), false, false, false,
         std::nullopt, 0},
        {"accepted, 1 of 3 left, empty store", 0, json(OrderStatusType::Accepted, 3, 1), true, false, false,
         OrderStatusType::Accepted, 2},
        {"completed record, 1 of 2 left", 5, json(OrderStatusType::Completed, 2, 1), true, false, true,
         OrderStatusType::Accepted, 1},
        {"accepted, nothing left", 5, json(OrderStatusType::Accepted, 3, 0), true, false, true,
         OrderStatusType::Completed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        f.host.reset();
        // Clears what the previous row stored, otherwise a row without a stored order would find
        // the last one.
        f.store.DeleteAll();
        stations.calls.clear();
        // The log grows across the rows, so the search below starts at the lines this boot added.
        const std::size_t linesBefore = f.log.Lines().size();
        BootWith(c.warehouse, c.stored);
        const auto logged = [&](const std::string& fragment) {
            for (std::size_t i = linesBefore; i < f.log.Lines().size(); ++i)
                if (f.log.Lines()[i].text.find(fragment) != std::string::npos) return true;
            return false;
        };

        EXPECT_EQ(gen->isStartOrder, c.started);
        EXPECT_EQ(gen->IsCountingDown(), c.countingDown);
        EXPECT_EQ(logged("Start Order"), c.startOrderLogged);
        EXPECT_FALSE(logged("New Data")) << "the saved game itself loaded";
        if (c.freshBatch) {
            ASSERT_NE(panel->customerOrder, nullptr);
            EXPECT_EQ(Current().orderStatusType, OrderStatusType::WaitForResponse);
            EXPECT_TRUE(Shown("OrderButton"));
            continue;
        }
        // No expected panel state means that nothing was restored, and the checks below would
        // follow a null order.
        if (!c.panelState) {
            EXPECT_EQ(panel->customerOrder, nullptr);
            continue;
        }
        // During a countdown only the status is compared, as there is no order whose progress
        // could be checked.
        if (c.countingDown) {
            EXPECT_EQ(panel->orderStatusType, *c.panelState);
            continue;
        }
        ASSERT_NE(panel->customerOrder, nullptr);
        EXPECT_EQ(panel->orderStatusType, *c.panelState);
        EXPECT_FLOAT_EQ(panel->packageingValue, c.delivered);
        EXPECT_EQ(panel->remainingProduct, Current().remainingProduct);
        // The worker is sent first in each resumed case, even when nothing is left to deliver.
        EXPECT_EQ(stations.calls.front(), "fetch");
        // The stored index 2 must lead back to the same picture in the generator's list.
        EXPECT_EQ(gen->customerSprite[2], dynamic_cast<Image*>(W("OrderAcceptedPortrait"))->sprite);
        const bool completed = *c.panelState == OrderStatusType::Completed;
        EXPECT_EQ(W("OrderCompletedView")->IsActiveSelf(), completed);
        EXPECT_EQ(W("OrderAcceptedView")->IsActiveSelf(), !completed);
        if (!completed) {
            EXPECT_EQ(TextOf("OrderAcceptedProgressText"),
                      fmt::format("{}/{} White Clothes", c.delivered, Current().productCount));
        }
    }
}

TEST_F(Restore, AnOrderRestoredCompleteCanBeClaimed) {
    BootWith(5, ToJson(Order(OrderStatusType::Accepted, 3, 0)));
    const IdleCurrency money = f.View().income();
    W("OrderButton")->SetActive(true);  // as the tutorial does for a game past its order step
    OpenPanel();
    Tap("OrderClaimButton");
    // The amount is the one put into the stored record, so the value survived the save and is paid
    // on claim.
    EXPECT_EQ(f.View().income(), money + IdleCurrency(0.5, 3));
    EXPECT_EQ(f.Data().orderClaimCount, 1);
}

TEST_F(Restore, ClothAfterRestoringAnAcceptedOrderIntoAnEmptyStoreKeepsTheOrder) {
    BootWith(0, ToJson(Order(OrderStatusType::Accepted, 3, 2)));
    const auto order = panel->customerOrder;
    stations.calls.clear();
    // This is the first cloth since the boot, the event that would otherwise start a batch; here
    // it must only send the worker.
    stations.count = 1;
    gen->OnClothStoredAtWarehouse();
    EXPECT_EQ(panel->customerOrder, order) << "no batch replaces the order in progress";
    EXPECT_EQ(panel->orderStatusType, OrderStatusType::Accepted);
    EXPECT_EQ(stations.calls, (std::vector<std::string>{"fetch"}));
}

TEST_F(Restore, ACancelledOrderComesBackAsANewBatchNotAsAccepted) {
    BootWith(5, std::nullopt);
    gen->OnClothStoredAtWarehouse();
    OpenPanel();
    Tap("OrderAcceptButton");
    Tap("OrderCancelButton");
    // Quitting saves the game. The store is not cleared before the second boot, so that boot reads
    // the order as the cancel left it.
    f.host->Quit();
    SetUp();
    f.host.reset();
    Boot();
    // The cancelled order returns only as a running countdown, with no order object in the panel.
    EXPECT_TRUE(gen->IsCountingDown());
    EXPECT_EQ(panel->customerOrder, nullptr);
    EXPECT_NE(panel->orderStatusType, OrderStatusType::Accepted);
}

TEST(OrderSceneData, TheShippedFileLoadsAndBrokenOnesNameTheirKey) {
    const OrderSceneData shipped = LoadOrderSceneData(FindAssetsDir() / "scene" / "orders.json");
    // At least three pictures are needed, because the three customers of a batch must all differ.
    EXPECT_GE(shipped.customerSprite.size(), 3u);
    EXPECT_FALSE(shipped.customersQuotes.empty());

    // A valid remainder of the file, so that a row built on it breaks just the one key it adds or
    // supplies.
    const std::string good = R"("customersQuotes":["Hi"],"fashionSprite":["c"],"selectedColor":[1,1,1,1],)"
                             R"("notSelected":[0,0,0,1],"customerPosition":[0,0,0])";
    struct Case {
        std::string text;
        const char* named;
    };
    // The selectedColor row repeats a key that the valid part already holds and expects the later,
    // two-number value to be rejected. The last row has no key to name, so it looks for a piece of
    // the file's name, "orders".
    const Case cases[] = {
        {R"({"customerSprite":["a","b"],)" + good + "}", "customerSprite"},
        {R"({"customerSprite":["a","b","c"],"customersQuotes":[],"fashionSprite":["c"],"selectedColor":[1,1,1,1],)"
         R"("notSelected":[0,0,0,1],"customerPosition":[0,0,0]})",
         "customersQuotes"},
        {R"({"customerSprite":["a","b","c"],)" + good + R"(,"selectedColor":[1,1]})", "selectedColor"},
        {R"({"customerSprite":["a","b","c"],)" + good + R"(,"newOrderWaitTime":-1})", "newOrderWaitTime"},
        {R"({"customerSprite":"abc"})", "customerSprite"},
        {"not json", "orders"},
    };
    const auto file = std::filesystem::temp_directory_path() / "lw_meta_orders_test.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the loader opens the file. Opening also truncates what the previous row wrote.
        std::ofstream(file) << c.text;
        try {
            LoadOrderSceneData(file);
            // Reached only if the loader did not throw, which counts as a failure for each of
            // these rows.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace lw::test
