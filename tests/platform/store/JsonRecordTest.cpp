/*
 * Pins down the JSON text of records and the rules for reading it back. Each record type names its
 * fields in a Fields template, and writing, reading and comparing all go through that list, so its
 * names and order decide the text. Root mixes many kinds of field, mostly with defaults other than
 * zero, so a field left alone can be told from one that was cleared.
 */
#include "platform/store/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lw {
namespace {

// Written as its number, Ready 0, Growing 1 and Done 2, so reordering the entries would change
// what stored text means.
enum class Stage { Ready, Growing, Done };

// Shaped like a currency amount: a double mantissa and an int exponent.
struct Amount {
    double m_value = 0.0;
    int m_exp = 0;
    // The names given here become the JSON keys. The visitor receives the fields as lvalues, so
    // the same list can serve for writing and for reading.
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
        v("m_exp", m_exp);
    }
};

// A list element read from JSON starts from these defaults: {"index":7} gives a row with label
// "row" and an income of 40.2.
struct Row {
    int index = 0;
    Stage stage = Stage::Ready;
    float speed = 0.5f;
    std::string label = "row";
    Amount income{40.2, 0};
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("stage", stage);
        v("speed", speed);
        v("label", label);
        v("income", income);
    }
};

struct Root {
    int count = 1;
    bool flag = true;
    // Larger than a 32-bit int can hold, so narrowing on the way to or from the text would show.
    long long big = 5000000000LL;
    float speed = 10.3f;
    // A float without a fraction, which must still be written as 2.0 and not 2.
    float whole = 2.0f;
    double ratio = 1.027;
    std::string name = "x";
    Stage stage = Stage::Growing;
    Amount money{825, 0};
    std::vector<Row> rows{Row{}, Row{1, Stage::Done, 2.5f, "b", {1, 9}}};
    std::vector<int> numbers;
    std::optional<int> maybe;
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("flag", flag);
        v("big", big);
        v("speed", speed);
        v("whole", whole);
        v("ratio", ratio);
        v("name", name);
        v("stage", stage);
        v("money", money);
        v("rows", rows);
        v("numbers", numbers);
        v("maybe", maybe);
    }
};

// Puts a float beside a double, so the tests can check that each is written with the digits its
// own precision needs.
struct FloatOnly {
    float value = 0.0f;
    double wide = 0.0;
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("wide", wide);
    }
};

TEST(JsonRecordTest, WritesFieldsCompactlyInListOrder) {
    // The adjacent literals join into one line without spaces. Enums appear as numbers, 825 held
    // in a double as 825.0, and an empty optional as null rather than being left out.
    EXPECT_EQ(ToJson(Root{}),
              R"({"count":1,"flag":true,"big":5000000000,"speed":10.3,"whole":2.0,"ratio":1.027,"name":"x",)"
              R"("stage":1,"money":{"m_value":825.0,"m_exp":0},"rows":[)"
              R"({"index":0,"stage":0,"speed":0.5,"label":"row","income":{"m_value":40.2,"m_exp":0}},)"
              R"({"index":1,"stage":2,"speed":2.5,"label":"b","income":{"m_value":1.0,"m_exp":9}}],)"
              R"("numbers":[],"maybe":null})");
}

TEST(JsonRecordTest, FloatsUseTheirShortestRoundTripText) {
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 10.3f is about 10.30000019, and writing it that way would show the extra
    // digits. The text must be the shortest that reads back as the same float; for the smallest
    // denormal, about 1.4e-45, a single digit is enough.
    const Case cases[] = {
        {10.3f, "10.3"},
        {0.1f, "0.1"},
        {-0.2f, "-0.2"},
        {9.8f, "9.8"},
        {2.0f, "2.0"},
        {16777216.0f, "16777216.0"},
        {1e30f, "1e+30"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        FloatOnly record;
        record.value = c.value;
        const std::string json = ToJson(record);
        EXPECT_EQ(json, std::string(R"({"value":)") + c.text + R"(,"wide":0.0})") << c.text;
        const float back = FromJson<FloatOnly>(json).value;
        // Comparing bytes demands the same bit pattern, which is stricter than ==, since that
        // treats 0.0 and -0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
    }
    FloatOnly doubles;
    doubles.wide = 1.0 / 3.0;
    // Sixteen digits are needed here for the text to read back as exactly the same double.
    EXPECT_EQ(ToJson(doubles), R"({"value":0.0,"wide":0.3333333333333333})");
    EXPECT_EQ(FromJson<FloatOnly>(ToJson(doubles)).wide, 1.0 / 3.0);
}

TEST(JsonRecordTest, NonFiniteNumbersAreWrittenAsNullAndReadAsTheDefault) {
    FloatOnly record;
    record.value = std::numeric_limits<float>::quiet_NaN();
    record.wide = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(ToJson(record), R"({"value":null,"wide":null})");

    // The values set here differ from the type's own zeros, which shows that null leaves the
    // target's current value in place instead of resetting it.
    FloatOnly target;
    target.value = 4.5f;
    target.wide = 7.0;
    FromJsonInto(R"({"value":null,"wide":null})", target);
    EXPECT_EQ(target.value, 4.5f);
    EXPECT_EQ(target.wide, 7.0);
}

TEST(JsonRecordTest, ReadingRules) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(const Root&)> check;
    };
    const std::vector<Case> cases = {
        {"absent fields keep their defaults", R"({"count":5})",
         [](const Root& r) {
             EXPECT_EQ(r.count, 5);
             EXPECT_EQ(r.name, "x");
             EXPECT_EQ(r.speed, 10.3f);
             EXPECT_EQ(r.money.m_value, 825);
             // A failed ASSERT_EQ returns from the lambda, so rows[1] is not indexed in a list
             // that is too short.
             ASSERT_EQ(r.rows.size(), 2u);
             EXPECT_EQ(r.rows[1].label, "b");
         }},
        {"unknown names are ignored", R"({"unknown":[1,{"a":2}],"count":3,"m_exp":"?"})",
         [](const Root& r) { EXPECT_EQ(r.count, 3); }},
        {"a list replaces the default list", R"({"rows":[{"index":7}]})",
         [](const Root& r) {
             ASSERT_EQ(r.rows.size(), 1u);
             EXPECT_EQ(r.rows[0].index, 7);
             // The element starts from its own defaults, not from the default list's entry.
             EXPECT_EQ(r.rows[0].label, "row");
             EXPECT_EQ(r.rows[0].income.m_value, 40.2);
         }},
        {"an empty list replaces the default list", R"({"rows":[]})",
         [](const Root& r) { EXPECT_TRUE(r.rows.empty()); }},
        {"a nested record keeps its absent fields", R"({"money":{"m_exp":3}})",
         [](const Root& r) {
             // Root sets this to 825 while Amount's own default is 0, so a nested record is read
             // over its existing value, unlike a list, whose elements start afresh.
             EXPECT_EQ(r.money.m_value, 825);
             EXPECT_EQ(r.money.m_exp, 3);
         }},
        {"floating fields take integers and decimals", R"({"speed":2,"whole":2.0,"ratio":-3})",
         [](const Root& r) {
             EXPECT_EQ(r.speed, 2.0f);
             EXPECT_EQ(r.whole, 2.0f);
             EXPECT_EQ(r.ratio, -3.0);
         }},
        {"enums, bools, long long and int limits",
         R"({"stage":2,"flag":false,"big":-9223372036854775808,"count":-2147483648})",
         [](const Root& r) {
             EXPECT_EQ(r.stage, Stage::Done);
             EXPECT_FALSE(r.flag);
             // This and the count below are the lowest values of their types, so the range checks
             // must accept the bound itself.
             EXPECT_EQ(r.big, std::numeric_limits<long long>::min());
             EXPECT_EQ(r.count, std::numeric_limits<int>::min());
         }},
        {"optional present and null", R"({"maybe":4,"numbers":[3,1,2]})",
         [](const Root& r) {
             EXPECT_EQ(r.maybe, 4);
             EXPECT_EQ(r.numbers, (std::vector<int>{3, 1, 2}));
         }},
        {"a repeated name: the last one counts", R"({"count":1,"count":9})",
         [](const Root& r) { EXPECT_EQ(r.count, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reads into a fresh Root, so the checks can rely on Root's initializers for
        // fields the text leaves out.
        c.check(FromJson<Root>(c.json));
    }
}

TEST(JsonRecordTest, BadTextOrFieldFailsNamingTheProblem) {
    struct Case {
        const char* json;
        const char* messagePart;
    };
    // Where a number is too large decides the error: 1e400 overflows a double and is refused as
    // bad JSON, while 1e39 parses but does not fit the float field. 2147483648 is one above the
    // int maximum. Paths in messages count list elements from zero, so the third row is rows[2].
    const Case cases[] = {
        {"##", "not valid JSON"},
        {"", "not valid JSON"},
        {R"({"count":1)", "not valid JSON"},
        {R"({"ratio":1e400})", "not valid JSON"},
        {"[1,2]", "not an object but array"},
        {"42", "not an object but number"},
        {"null", "not an object but null"},
        {R"({"count":"3"})", "\"count\": expected an integer, found string"},
        {R"({"count":2147483648})", "\"count\": integer 2147483648 is out of range"},
        {R"({"count":1.5})", "\"count\": expected an integer, found number"},
        {R"({"stage":-1e3})", "\"stage\": expected an integer"},
        {R"({"flag":1})", "\"flag\": expected true or false"},
        {R"({"name":null})", "\"name\": expected a text, found null"},
        {R"({"speed":1e39})", "\"speed\": number 1e+39 is out of range"},
        {R"({"money":[]})", "\"money\": expected an object, found array"},
        {R"({"rows":{}})", "\"rows\": expected a list, found object"},
        {R"({"rows":[{},{},{"income":{"m_exp":"x"}}]})", "\"rows[2].income.m_exp\": expected an integer"},
        {R"({"numbers":[1,true]})", "\"numbers[1]\": expected an integer, found boolean"},
    };
    for (const Case& c : cases) {
        Root target;
        // Root's default is 1, so 77 shows whether a failed read has reset or overwritten the
        // target.
        target.count = 77;
        try {
            FromJsonInto(c.json, target);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const JsonRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos)
                << c.json << " gave: " << e.what();
        }
        EXPECT_EQ(target.count, 77) << "target changed by failed read of " << c.json;
    }
}

TEST(JsonRecordTest, RoundTripsAndComparesThroughTheFieldList) {
    Root record;
    record.count = -4;
    record.flag = false;
    record.speed = 30.1f;
    // Quotes and a line break must be escaped, and the two-byte UTF-8 character must come back
    // unchanged.
    record.name = "Loom \"1\"\n\xc3\xa9";
    record.money = {0.825, 3};
    record.rows.push_back(Row{5, Stage::Growing, 0.1f, "", {-0.5, 0}});
    record.numbers = {1, -2};
    // A present zero has to stay distinct from an empty optional, which is written as null.
    record.maybe = 0;

    const Root back = FromJson<Root>(ToJson(record));
    EXPECT_EQ(FirstDifference(record, back), std::nullopt);
    EXPECT_EQ(ToJson(back), ToJson(record));

    Root changed = back;
    changed.rows[1].label = "c";
    EXPECT_FALSE(RecordsEqual(record, changed));
    // The result is the path of the differing field, built from the list index and the field
    // names.
    EXPECT_EQ(FirstDifference(record, changed), "rows[1].label");
    changed = back;
    changed.rows.pop_back();
    // Lists of different length are reported under the list's own name, not under the missing
    // element.
    EXPECT_EQ(FirstDifference(record, changed), "rows");
    changed = back;
    changed.maybe.reset();
    EXPECT_EQ(FirstDifference(record, changed), "maybe");

    Root badText;
    badText.name = "\xff";  // not UTF-8: JSON cannot hold it
    EXPECT_THROW(ToJson(badText), JsonRecordError);

    FloatOnly nan;
    nan.value = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal to itself under ==, but the record comparison treats the two as the same, so
    // a record holding NaN still equals itself.
    EXPECT_TRUE(RecordsEqual(nan, nan));
}

TEST(JsonRecordTest, FromJsonIntoKeepsTheTargetsValuesForAbsentFields) {
    Root target;
    target.count = 12;
    target.name = "kept";
    // FromJson begins with a default-built record, whereas this call begins with the caller's
    // values, so count stays 12 and does not fall back to 1.
    FromJsonInto(R"({"name":"new"})", target);
    EXPECT_EQ(target.count, 12);
    EXPECT_EQ(target.name, "new");
}

TEST(JsonRecordTest, PrettyTextUsesTheSameNumberRules) {
    // The library keeps floating numbers as double, so a bare 10.3f would widen to about
    // 10.30000019; FloatToJson supplies a value that prints as 10.3. ordered_json keeps insertion
    // order, which is why b stays ahead of a.
    nlohmann::ordered_json value = {{"b", FloatToJson(10.3f)},
                                    {"a", nlohmann::ordered_json::array({1, 2.0})}};
    EXPECT_EQ(WriteJsonText(value, 2), "{\n  \"b\": 10.3,\n  \"a\": [\n    1,\n    2.0\n  ]\n}");
    EXPECT_EQ(WriteJsonText(nlohmann::ordered_json::object(), 2), "{}");
}

}  // namespace
}  // namespace lw
