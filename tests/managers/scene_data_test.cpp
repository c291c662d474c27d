/*
 * Checks the reader of the managers' scene data against the shipped managers.json. One test loads
 * the file as it is; the other damages a fresh copy in one place per case, turns it back into text
 * and expects the parser to refuse it with a message that names the fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "content/ManagersBuilder.h"

namespace lw {
namespace {

// Parses the file as plain JSON without the reader's own checks, so that a case can edit it
// freely. A file that cannot be opened makes the parse throw.
nlohmann::ordered_json ShippedData() {
    std::ifstream in(FindAssetsDir() / "scene" / "managers.json");
    return nlohmann::ordered_json::parse(in);
}

TEST(ManagerSceneData, ShippedDataReads) {
    const ManagersSceneData data = LoadManagersSceneData(FindAssetsDir() / "scene" / "managers.json");
    ASSERT_FALSE(data.machineWorkerManagers.empty());
    EXPECT_EQ(data.machineWorkerManagers.front().kind, "BobbinManager_1");
    EXPECT_EQ(data.trollyManagers.size(), 2u);
}

// Each fault is named with the manager or the key at fault.
TEST(ManagerSceneData, FaultsAreNamed) {
    using J = nlohmann::ordered_json;
    // Each change breaks one value, and message is the part of the error text that must appear.
    // The edits go by position, so they rely on the file's order: Nora and Idris lead the machine
    // list, Otto and Wren the trolley list.
    const struct {
        const char* what;
        std::function<void(J&)> change;
        const char* message;
    } cases[] = {
        {"repeated name",
         [](J& d) { d["machineWorkerManagers"][1]["managerCommanData"]["managerName"] = "Nora"; },
         "\"Nora\": the name is used twice"},
        {"empty name", [](J& d) { d["trollyManagers"][0]["managerCommanData"]["managerName"] = ""; },
         "a manager of \"trollyManagers\" has no managerName"},
        {"trolley kind in the machine list",
         [](J& d) { d["machineWorkerManagers"][0]["kind"] = "FarmTrollyManager"; },
         "unknown \"kind\" \"FarmTrollyManager\""},
        {"type against its list",
         [](J& d) { d["trollyManagers"][1]["managerCommanData"]["managerType"] = 1; },
         "\"Wren\": \"managerType\" must be 0"},
        {"no figure", [](J& d) { d["machineWorkerManagers"][0].erase("figure"); },
         "\"Nora\": \"figure\" is missing"},
        {"figure on a kind without one",
         [](J& d) { d["machineWorkerManagers"][1]["figure"] = d["machineWorkerManagers"][0]["figure"]; },
         "\"Idris\": a BobbinManager_2 has no figure"},
        {"shared figure",
         [](J& d) {
             // This figure already belongs to Nora, the first entry, so the third one repeats it.
             d["machineWorkerManagers"][2]["managerCommanData"]["managerObj"] = "BobbinManagerFigure";
         },
         "the figure \"BobbinManagerFigure\" is used twice"},
        {"no cards needed",
         [](J& d) { d["machineWorkerManagers"][0]["managerCommanData"]["requiredCard"] = 0; },
         "\"requiredCard\" must be at least 1"},
        {"two-part point",
         [](J& d) {
             d["trollyManagers"][0]["figure"]["end"] = J::array({1.0, 2.0});
         },
         "\"Otto\": the figure's \"start\" and \"end\" need three parts"},
        {"office", [](J& d) { d["officePosition"] = J::array({1.0}); },
         "\"officePosition\" must have three parts"},
        {"wrong type", [](J& d) { d["machineWorkerManagers"][0]["cardDefrance"] = "two"; }, "cardDefrance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so that faults do not add up and hide one another.
        J data = ShippedData();
        c.change(data);
        try {
            // The second argument is the name that the error text has to begin with.
            ParseManagersSceneData(data.dump(), "managers.json");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // Only a runtime_error is caught. The JSON library's exceptions are not of that type,
            // so the wrong type case also needs the parser to turn them into one.
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(message.rfind("managers.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace lw
