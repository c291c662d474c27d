/*
 * Exercises DataManager over an in-memory store: typed getters with defaults, dates kept as
 * local-time text, and the two date text formats themselves. The fixture injects a clock that
 * reads now_, so a test moves time by assigning it, and pins the process to UTC+3, so local text
 * differs from UTC by a known three hours. Some tests write through DataManager and look into the
 * raw store, or the reverse, which fixes the stored form as well as the returned value.
 */
#include "platform/store/DataManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/store/MemoryPreferenceStore.h"

namespace lw {
namespace {

using std::chrono::seconds;

// 2009-06-15 20:45:30 UTC, a Monday.
const SystemTime kMondayEvening = FromUtcCivil({2009, 6, 15, 20, 45, 30});

// Runs the test in a fixed local time zone (UTC+3, no daylight saving) and restores TZ after.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        // POSIX TZ offsets count westward from UTC, so the -3 means three hours ahead of it. The C
        // library takes up the change at tzset.
        setenv("TZ", "<+03>-3", 1);
        tzset();
    }
    void TearDown() override {
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            // An empty TZ is not the same as a missing one, so a variable that was absent before
            // is removed instead of set to empty text.
            unsetenv("TZ");
        }
        tzset();
    }

    MemoryPreferenceStore store_;
    SystemTime now_ = kMondayEvening;
    // The lambda reads now_ at each call, so later assignments to now_ are seen. This member comes
    // after store_ and now_ because members are built in declaration order and it uses both.
    DataManager data_{store_, [this] { return now_; }};

private:
    std::optional<std::string> savedTz_;
};

// The default matters only for a missing key here: a stored 2 or -1 gives false even when the
// default is true.
TEST_F(DataManagerTest, BoolIsTrueExactlyWhenTheStoredIntIsOne) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {1, false, true},  {0, true, false},           {2, true, false},
        {-1, true, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // Without this, the cases with nothing stored would read the flag left by the case before.
        store_.DeleteAll();
        if (c.stored) store_.SetInt("flag", *c.stored);
        EXPECT_EQ(data_.GetBool("flag", c.defaultValue), c.expected)
            << "stored " << c.stored.value_or(-99) << ", default " << c.defaultValue;
    }
    data_.SetBool("on", true);
    data_.SetBool("off", false);
    EXPECT_EQ(store_.FindInt("on"), 1);
    EXPECT_EQ(store_.FindInt("off"), 0);
}

TEST_F(DataManagerTest, MissingKeysAndKeysOfAnotherKindGiveTheDefault) {
    EXPECT_EQ(data_.GetInt("none", 7), 7);
    EXPECT_EQ(data_.GetInt("none"), 0);
    EXPECT_EQ(data_.GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(data_.GetString("none"), "");
    EXPECT_EQ(data_.GetString("none", "##"), "##");

    // The text "5" is not converted to a number: a getter gives its default when the stored kind
    // is not its own, even from int to float.
    data_.SetString("text", "5");
    data_.SetFloat("real", 2.5f);
    data_.SetInt("number", 3);
    EXPECT_EQ(data_.GetInt("text", 7), 7);
    EXPECT_EQ(data_.GetInt("real", 7), 7);
    EXPECT_EQ(data_.GetFloat("number", 1.5f), 1.5f);
    EXPECT_EQ(data_.GetString("number", "d"), "d");
    EXPECT_TRUE(data_.GetBool("real", true));

    data_.SetInt("text", 9);  // a set of another kind replaces the value and its kind
    EXPECT_EQ(data_.GetInt("text"), 9);
    EXPECT_EQ(store_.KindOf("text"), PrefKind::Int);
    data_.DeleteKey("text");
    EXPECT_FALSE(data_.HasKey("text"));
    EXPECT_TRUE(data_.HasKey("real"));
}

TEST_F(DataManagerTest, DatesAreStoredAsLocalTimeText) {
    // The text holds whole seconds, so the 700 ms are dropped: 20:45:30 UTC is stored as 23:45:30
    // local time and read back without the fraction.
    data_.SetDate("offline_game_time", kMondayEvening + std::chrono::milliseconds(700));
    EXPECT_EQ(data_.GetString("offline_game_time"), "06/15/2009 23:45:30");
    EXPECT_EQ(data_.GetDate("offline_game_time"), kMondayEvening);

    // Half past midnight on 29 February at UTC+3 is 21:30 on 28 February in UTC, so this
    // conversion crosses a day boundary.
    data_.SetString("leap", "02/29/2024 00:30:00");
    EXPECT_EQ(data_.GetDate("leap"), FromUtcCivil({2024, 2, 28, 21, 30, 0}));
    // A well-formed date the clock cannot hold fails instead of wrapping around.
    data_.SetString("early", "01/02/0001 00:00:00");
    EXPECT_THROW(data_.GetDate("early"), DateFormatError);
}

TEST_F(DataManagerTest, GetDateOfAMissingKeyIsNow) {
    now_ = kMondayEvening + seconds(42);
    EXPECT_EQ(data_.GetDate("offline_game_time"), now_);
}

TEST_F(DataManagerTest, GetDateFailsOnTextOfAnotherFormNamingKeyAndText) {
    // The entries cover wrong field order, missing digits, missing seconds, stray spaces,
    // impossible days and months, hour 24, minute 60 and empty text.
    const char* texts[] = {
        "2009-06-15 20:45:30",  "6/15/2009 20:45:30",   "06/15/09 20:45:30",   "06/15/2009 20:45",
        "06/15/2009 20:45:30 ", " 06/15/2009 20:45:30", "02/30/2020 10:00:00", "13/01/2020 10:00:00",
        "06/15/2009 24:00:00",  "06/15/2009 20:60:00",  "00/10/2020 10:00:00", "",
    };
    for (const char* text : texts) {
        data_.SetString("offline_game_time", text);
        try {
            data_.GetDate("offline_game_time");
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const DateFormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"offline_game_time\""), std::string::npos) << message;
            // The offending text must appear in quotes, so even the empty text is visible in the
            // message as a bare pair of quotes.
            EXPECT_NE(message.find(std::string("\"") + text + "\""), std::string::npos) << message;
        }
    }
    data_.SetInt("offline_game_time", 5);  // present, but no text
    EXPECT_THROW(data_.GetDate("offline_game_time"), DateFormatError);
}

TEST(DateFormatsTest, InvariantDateAcceptsRealCalendarDatesOnly) {
    EXPECT_EQ(ParseInvariantDate("02/29/2024 23:59:59"), (CivilTime{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(ParseInvariantDate("02/29/2023 12:00:00"), std::nullopt);
    EXPECT_EQ(ParseInvariantDate("12/31/9999 00:00:00"), (CivilTime{9999, 12, 31, 0, 0, 0}));
    // Year 0 is refused although it has four digits, while year 987 is valid and is padded to 0987
    // when written.
    EXPECT_EQ(ParseInvariantDate("01/01/0000 00:00:00"), std::nullopt);
    EXPECT_EQ(FormatInvariantDate({987, 3, 4, 5, 6, 7}), "03/04/0987 05:06:07");
}

TEST_F(DataManagerTest, UniversalFullPatternIsUtcWhateverTheLocalZone) {
    // Formatting in the fixture's local zone would give 23:45:30 here.
    EXPECT_EQ(FormatUniversalFullDateTime(kMondayEvening), "Monday, 15 June 2009 20:45:30");
    EXPECT_EQ(FormatUniversalFullDateTime(FromUtcCivil({2024, 2, 29, 0, 0, 5})),
              "Thursday, 29 February 2024 00:00:05");
    EXPECT_EQ(FormatUniversalFullDateTime(FromUtcCivil({2009, 6, 1, 8, 0, 0})),
              "Monday, 01 June 2009 08:00:00");

    EXPECT_EQ(ParseUniversalFullDateTime("Monday, 15 June 2009 20:45:30"), kMondayEvening);
    // Reading accepts a day of one digit, although writing pads it to 01.
    EXPECT_EQ(ParseUniversalFullDateTime("Monday, 1 June 2009 08:00:00"),
              FromUtcCivil({2009, 6, 1, 8, 0, 0}));
    // The first free time travel is counted from a day before the first start.
    const SystemTime dayBefore = kMondayEvening - std::chrono::hours(24);
    // The pattern ends at seconds; the round trip is exact because this time has no fraction.
    EXPECT_EQ(ParseUniversalFullDateTime(FormatUniversalFullDateTime(dayBefore)), dayBefore);

    const char* bad[] = {
        "Tuesday, 15 June 2009 20:45:30",  // wrong day name for the date
        "Monday, 15 Jun 2009 20:45:30",
        "monday, 15 June 2009 20:45:30",
        "Monday, 31 June 2009 20:45:30",
        "Monday, 15 June 2009 20:45:30Z",
        "Monday 15 June 2009 20:45:30",
        "06/15/2009 20:45:30",
        "Monday, 01 January 0001 00:00:00",  // a real Monday, but out of the clock's range
        "",
    };
    // Unlike GetDate, which throws, this parser reports bad text by returning nullopt.
    for (const char* text : bad) EXPECT_EQ(ParseUniversalFullDateTime(text), std::nullopt) << text;
}

}  // namespace
}  // namespace lw
