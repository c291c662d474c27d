#include "platform/store/JsonTextLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

struct TextCell {
    int count = 0;
    std::string label;
    std::vector<int> numbers;
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("label", label);
        v("numbers", numbers);
    }
};

std::string Deep(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

std::string List(std::size_t count, const std::string& element) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + element;
    return text + "]";
}

// Each limit of a saved record, met by a text that goes past it (the hostile saves that used to
// crash the game or take gigabytes), refused before any value is built with the limit named.
TEST(JsonTextLimitsTest, ASavedRecordBeyondALimitIsRefusedNamingTheLimit) {
    const JsonTextLimits limits = JsonTextLimits::SavedRecord();
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;
    };
    const Case cases[] = {
        {"100,000 arrays deep", R"({"numbers":)" + Deep(100000) + "}", "deeper than 32 levels (at byte 42)"},
        {"100,000 objects deep", R"({"count":1,"label":)" + Deep(100000, R"({"a":)", "}") + "}",
         "deeper than 32 levels"},
        {"a 100 KB label", R"({"label":")" + std::string(100000, 'x') + R"("})",
         "a text of more than 65536 bytes"},
        {"ten million empty objects", R"({"numbers":)" + List(10000000, "{}") + "}",
         "more than the 4194304 allowed"},
        {"a list of 10,001 numbers", R"({"numbers":)" + List(10001, "1") + "}",
         "a list of more than 10000 elements"},
        {"50 lists of 5,000 lists", R"({"numbers":)" + List(50, List(5000, "[]")) + "}",
         "more than 200000 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = JsonTextProblem(c.text, limits);
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.refusal), std::string::npos) << *problem;
        try {
            FromJson<TextCell>(c.text);
            ADD_FAILURE() << "read";
        } catch (const JsonRecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// What a saved record may hold reads as before: at the limits, and brackets, commas and quotes
// inside texts, which are not structure.
TEST(JsonTextLimitsTest, TextWithinTheLimitsIsLeftToTheParser) {
    const JsonTextLimits limits = JsonTextLimits::SavedRecord();
    const std::string inText = std::string(20000, '[') + std::string(20000, ',') + R"(\"[{)";
    const std::string atLimits[] = {
        Deep(32),
        R"({"numbers":)" + List(10000, "1") + "}",
        R"({"label":")" + std::string(65536, 'x') + R"("})",
        R"({"label":")" + inText + R"("})",
        "",
        "[1,2",  // not JSON: for the parser to say
    };
    for (const std::string& text : atLimits) EXPECT_EQ(JsonTextProblem(text, limits), std::nullopt);
    const TextCell cell =
        FromJson<TextCell>(R"({"label":")" + inText + R"(","numbers":)" + List(10000, "7") + "}");
    EXPECT_EQ(cell.label.size(), 40003u);  // \" is one character
    EXPECT_EQ(cell.numbers.size(), 10000u);
}

TEST(JsonTextLimitsTest, ContentFilesAreCheckedNamingTheFile) {
    EXPECT_NO_THROW(CheckContentJson("world.json", Deep(64)));
    try {
        CheckContentJson("world.json", R"({"scenery":)" + Deep(100000) + "}");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "world.json: nests arrays and objects deeper than 64 levels (at byte 74)");
    }
}

}  // namespace
}  // namespace lw
