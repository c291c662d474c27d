/*
 * Plays the real game without a display, one fixed frame at a time, with a bot making the
 * decisions, and reports how the economy develops. RunSimulation sets up a store, a data manager,
 * headless services and a GameHost, then alternates host frames with bot steps. The bot's running
 * tally is sampled once per simulated minute. After the last frame the host quits, and the results
 * are gathered in one JSON object that is either printed whole or used alongside the samples for a
 * text report. A fixed clock and a seeded random source take the real date and chance out of the
 * run.
 */
#include "tools/commands/SimulateCommand.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameStartFromHere.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"
#include "platform/base/QuietLog.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "sim/SimulationBot.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 60 seconds of 60 frames. It has to change together with kFrame and with the factor 60.0 that
// turns seconds into frames.
constexpr long long kFramesPerMinute = 3600;
// The start-up sequence's last step; the bot waits until it is over.
constexpr int kLastStartStep = 7;

// The clock given to DataManager: it stands still at noon on 15 June 2030, so results do not
// depend on the day the tool is run.
SystemTime FixedNow() {
    return std::chrono::sys_days{std::chrono::year{2030} / 6 / 15} + std::chrono::hours{12};
}

// A sample taken at the end of a full simulated minute. The tally is cumulative since the start,
// while purchasesThisMinute is the difference from the previous sample.
struct Row {
    int minute = 0;
    std::string money;
    SimulationTally tally;
    int purchasesThisMinute = 0;
};

// Serves both the totals and each timeline entry, so the two share the same keys. The ordered JSON
// type keeps them in the order written here.
void AddTally(nlohmann::ordered_json& j, const SimulationTally& t) {
    j["bundlesPicked"] = t.bundlesPicked;
    j["bobbinsMade"] = t.bobbinsMade;
    j["clothWoven"] = t.clothWoven;
    j["ordersClaimed"] = t.ordersClaimed;
    j["missionsClaimed"] = t.missionsClaimed;
    j["vipAccepts"] = t.vipAccepts;
    j["vipMoney"] = t.vipMoney;
    j["timeTravels"] = t.timeTravels;
    j["timeTravelMoney"] = t.timeTravelMoney;
    j["moneyEarned"] = t.moneyEarned;
}

// "VIP 3 accepted, 3.75K; time travel 1, 134; 1.2% of the 320K earned"
std::string OffersLine(const SimulationTally& t) {
    // With nothing earned the share is 0.0, which avoids dividing by zero.
    const double share = t.moneyEarned > 0.0 ? 100.0 * (t.vipMoney + t.timeTravelMoney) / t.moneyEarned : 0.0;
    return fmt::format(
        "investors accepted {}, paying {}; free time travels {}, paying {}; {:.1f}% of the {} earned",
        t.vipAccepts, IdleCurrency(t.vipMoney).ToString(), t.timeTravels,
        IdleCurrency(t.timeTravelMoney).ToString(), share, IdleCurrency(t.moneyEarned).ToString());
}

// Rounds to whole seconds before splitting, so 59.6 gives "1:00" and never "0:60". Hours are not
// split off: 3725 seconds gives "62:05".
std::string Duration(double seconds) {
    const long long s = std::llround(seconds);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

// Checks its options itself, so callers that bypass the command line get the same limits. Returns
// the full result in both output modes; options.json only changes what is written to `out`.
nlohmann::ordered_json RunSimulation(const SimulateOptions& options, std::ostream& out) {
    const std::optional<SimulationBotKind> kind = SimulationBot::KindFromName(options.bot);
    if (!kind)
        throw std::invalid_argument("unknown bot \"" + options.bot + "\" (greedy, idle or bobbin-first)");
    // Written as a negated range so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(options.seconds >= 0.0 && options.seconds <= kMaxSimulatedSeconds))
        throw std::invalid_argument("--seconds must be a number of seconds from 0 to 1e9");

    QuietLog quiet;
    std::unique_ptr<DataFolderLock> lock;  // released after the store's last save
    std::unique_ptr<IPreferenceStore> store;
    // With a data folder the run plays on the store kept there, and the folder lock is taken
    // before the store is opened. Without one, everything stays in memory and is gone after the
    // run.
    if (options.dataDir) {
        const auto dir = ResolveDataDir(options.dataDir);
        lock = std::make_unique<DataFolderLock>(dir);
        store = std::make_unique<SqlitePreferenceStore>(PreferenceFilePath(dir));
    } else
        store = std::make_unique<MemoryPreferenceStore>();
    DataManager data(*store, FixedNow);
    HeadlessServices services;
    // The bot watches every rewarded video it asks for to the end.
    services.ads.rewardedAvailable = true;
    services.ads.autoReward = true;
    // Declared after the store, data manager and services it works with, so it is destroyed before
    // them.
    auto host = std::make_unique<GameHost>(data, services.View(),
                                           SceneConfig::Load(FindAssetsDir() / "scene"), "simulate");
    // Seeded before the first frame, so the start-up sequence already draws from the chosen seed.
    host->GetRuntime().random.Seed(options.seed);

    // Stays empty until the start-up sequence is over. It is built on the host's scene and
    // declared after the host, so it is destroyed first.
    std::unique_ptr<SimulationBot> bot;
    std::vector<Row> rows;
    int purchasesBefore = 0;
    // Rounded to the nearest frame: 90 seconds gives 5400 frames. 0 seconds gives none, and the
    // loop is skipped.
    const long long frames = std::llround(options.seconds * 60.0);
    // Counts from 1 so that a multiple of kFramesPerMinute marks the end of a minute, not its
    // beginning.
    for (long long f = 1; f <= frames; ++f) {
        host->Frame(kFrame);
        // Asked for again after each frame, and may be null while there is no scene.
        GameScene* game = host->Game();
        if (!bot && game && game->gameStart->CurrentStep() > kLastStartStep)
            bot = std::make_unique<SimulationBot>(*game, *kind);
        // Runs after the host's frame, so the bot acts on the state that frame produced. It gets
        // its first step in the same frame in which it is created.
        if (bot) bot->AfterFrame(kFrame);
        // An unfinished last minute gets no row: a run of 90 seconds has one sample, and the
        // remaining 30 seconds show up only in the totals.
        if (f % kFramesPerMinute == 0) {
            Row row;
            row.minute = static_cast<int>(f / kFramesPerMinute);
            row.money = game ? game->gameplayView->income().ToString() : "0";
            if (bot) row.tally = bot->Tally();
            // Turns the running total into a per-minute count: totals of 12 and then 17 make the
            // second row show 5. Before the bot exists the tally is empty and the count is 0.
            row.purchasesThisMinute = row.tally.PurchaseTotal() - purchasesBefore;
            purchasesBefore = row.tally.PurchaseTotal();
            rows.push_back(std::move(row));
        }
    }
    // Ends the game before the final figures are read, so the result describes the state after
    // quitting.
    host->Quit();

    // A run too short for the bot to start reports an empty tally.
    const SimulationTally tally = bot ? bot->Tally() : SimulationTally{};
    nlohmann::ordered_json result;
    result["seconds"] = options.seconds;
    result["bot"] = options.bot;
    result["seed"] = options.seed;
    GameScene* game = host->Game();
    result["money"] = game ? game->gameplayView->income().ToString() : "0";
    result["gems"] = game ? game->gameplayView->gem().ToString() : "0";
    result["bizCoins"] = game ? game->gameplayView->bizCoin().ToString() : "0";
    AddTally(result, tally);
    nlohmann::ordered_json purchases = nlohmann::ordered_json::object();
    for (const auto& [name, count] : tally.purchases) purchases[name] = count;
    purchases["total"] = tally.PurchaseTotal();
    result["purchases"] = purchases;
    // The key is written even when no loom was built, as null, so readers can count on finding it.
    if (bot && bot->FirstLoomSeconds())
        result["firstLoomSeconds"] = *bot->FirstLoomSeconds();
    else
        result["firstLoomSeconds"] = nullptr;
    nlohmann::ordered_json milestones = nlohmann::ordered_json::object();
    for (const auto& [name, seconds] : tally.milestones) milestones[name] = seconds;
    result["milestones"] = milestones;
    nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
    for (const Row& row : rows) {
        nlohmann::ordered_json j;
        j["minute"] = row.minute;
        j["money"] = row.money;
        AddTally(j, row.tally);
        // A plain number for that minute, unlike the top-level "purchases", which is an object of
        // counts by name plus "total".
        j["purchases"] = row.purchasesThisMinute;
        timeline.push_back(std::move(j));
    }
    result["timeline"] = timeline;
    result["gameData"] = game ? ToJsonValue(game->gameDatabase->gameData) : nlohmann::ordered_json();

    // In JSON mode the object is the only output, on a single line, so that other programs can
    // parse it.
    if (options.json) {
        out << result.dump() << "\n";
        return result;
    }
    out << fmt::format("simulate: {} s with the {} bot, seed {}\n", options.seconds, options.bot,
                       options.seed);
    out << fmt::format("{:>6} {:>10} {:>8} {:>8} {:>7} {:>7} {:>9}\n", "minute", "money", "bundles",
                       "bobbins", "cloth", "orders", "purchases");
    for (const Row& row : rows)
        out << fmt::format("{:>6} {:>10} {:>8} {:>8} {:>7} {:>7} {:>9}\n", row.minute, row.money,
                           row.tally.bundlesPicked, row.tally.bobbinsMade, row.tally.clothWoven,
                           row.tally.ordersClaimed, row.purchasesThisMinute);
    // The amounts were stored as formatted strings, hence the reads as std::string and not as
    // numbers.
    out << fmt::format("\nmoney {}, gems {}, business coins {}\n", result["money"].get<std::string>(),
                       result["gems"].get<std::string>(), result["bizCoins"].get<std::string>());
    out << fmt::format(
        "bundles picked {}, bobbins made {}, cloth woven {}, orders claimed {}, missions claimed {}\n",
        tally.bundlesPicked, tally.bobbinsMade, tally.clothWoven, tally.ordersClaimed, tally.missionsClaimed);
    out << "purchases:";
    for (const auto& [name, count] : tally.purchases) out << " " << name << " " << count << ",";
    out << " total " << tally.PurchaseTotal() << "\n";
    if (bot && bot->FirstLoomSeconds())
        out << "first loom built after " << Duration(*bot->FirstLoomSeconds()) << " of play\n";
    else
        out << "no loom built\n";
    for (const auto& [name, seconds] : tally.milestones)
        out << "milestone " << name << " after " << Duration(seconds) << " of play\n";
    // Offer figures after one and five hours of play. The row's tally is cumulative, so each line
    // covers everything since the start; a run shorter than an hour prints neither.
    for (const Row& row : rows)
        if (row.minute == 60 || row.minute == 300)
            out << "at " << row.minute / 60 << " h: " << OffersLine(row.tally) << "\n";
    out << "in all: " << OffersLine(tally) << "\n";
    return result;
}

void AddSimulateCommand(CLI::App& root) {
    CLI::App* simulate = root.add_subcommand(
        "simulate",
        "Play the game headless with a bot player and print the economy over time. Bots: \"greedy\" "
        "buys the cheapest useful purchase it can afford every few seconds, takes and claims orders and "
        "collects store income when it is worth it; \"idle\" only collects store income; "
        "\"bobbin-first\" spends every coin on the bobbin machine's income upgrade after the opening "
        "and builds loom 1 only when no upgrade is affordable.");
    // Shared with the callback, which runs during parsing, when this function has already
    // returned.
    auto options = std::make_shared<SimulateOptions>();
    simulate->add_option("--seconds", options->seconds, "Simulated seconds")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double value = 0.0;
                // An empty string means the value is accepted. The limits match those in
                // RunSimulation, but here a bad value is reported as a usage error before anything
                // starts.
                if (CLI::detail::lexical_cast(text, value) && value >= 0.0 && value <= kMaxSimulatedSeconds)
                    return "";
                return "'" + text + "' is not a number of seconds from 0 to 1e9";
            },
            "SECONDS"));
    simulate->add_option("--seed", options->seed, "Seed of the game's random source");
    simulate->add_option("--bot", options->bot, "greedy, idle or bobbin-first")
        ->check(CLI::IsMember({"greedy", "idle", "bobbin-first"}));
    simulate->add_flag("--json", options->json, "Print one JSON object instead of the timeline");
    simulate->add_option("--data-dir", options->dataDir, "Play on the preference store in this folder");
    // Any standard exception from the run becomes a message on the error stream and exit code 1,
    // which keeps error text out of the JSON on standard output.
    simulate->callback([options] {
        try {
            RunSimulation(*options, std::cout);
        } catch (const std::exception& e) {
            std::cerr << "error: " << e.what() << "\n";
            throw CLI::RuntimeError(1);
        }
    });
}

// Constructed at program start-up, which passes on the setup function without a call from this
// code.
static ToolCommandRegistrar simulateRegistrar{"simulate", &AddSimulateCommand};

}  // namespace lw::tools
