#pragma once
// JSON records: a record type lists its fields once, in declaration order, and that one list
// writes, reads and compares it.
//
//   struct CottonPlantData {
//       int plantIndex = 0;
//       CottonPlantState cottonPlantState = CottonPlantState::ReadyForCollect;
//       template <class V> void Fields(V& v) {
//           v("plantIndex", plantIndex);
//           v("cottonPlantState", cottonPlantState);
//       }
//   };
//
// Field types: bool, integers (range-checked on read), enums (as their integer value), float,
// double, std::string, nested records (any type with such a Fields member), std::vector<T> and
// std::optional<T> of any of these.
//
// Written form (compact, no spaces): an object of the fields in list order; a float is written
// in the shortest text that reads back to the same float (10.3f -> 10.3), a double likewise for
// the double; a floating value that is integral is written with ".0" (2.0f -> 2.0); NaN and
// infinities are written as null; an empty optional is null.
//
// Reading: the target starts from its defaults (FromJson constructs it; FromJsonInto keeps what
// the target holds), every field present in the JSON is assigned, absent fields keep their
// value, a nested record present is read field by field into the nested value, a list present
// replaces the list entirely (each element starts from its type's defaults), unknown names are
// ignored. A floating field accepts any JSON number (2 and 2.0 alike) and keeps its value for
// null. Text that is not a JSON object, and a present field of the wrong JSON type or out of
// range for its C++ type, throw JsonRecordError naming the field path, e.g.
// "machineDataTests[2].income.m_exp". So does text beyond JsonTextLimits::SavedRecord() (too
// deep, too long, too many values), found before any value is built.
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lw {

class JsonRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_record_detail {
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};
}  // namespace json_record_detail

// A type that lists its fields through a `template <class V> void Fields(V& v)` member.
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, json_record_detail::FieldProbe& probe) {
    record.Fields(probe);
};

template <JsonRecord T>
nlohmann::ordered_json ToJsonValue(const T& record);
template <JsonRecord T>
std::string ToJson(const T& record);

// How a read treats a number that does not fit its integer field.
struct RecordReadOptions {
    // A number beyond the field's range is read as the nearest end of it, and a fraction as its
    // whole part (toward zero), each with a log line ("Saved game: <name>.<path> = <value> lies
    // outside <low>..<high>; loaded as <value>"), instead of failing the whole read.
    bool clampIntegers = false;
    // The record's name in those lines, e.g. "gameData".
    std::string_view name;
};

template <JsonRecord T>
T FromJson(std::string_view text);
template <JsonRecord T>
T FromJson(std::string_view text, const RecordReadOptions& options);
// Reads into `target` (see the reading rules above). On an error `target` is left unchanged.
template <JsonRecord T>
void FromJsonInto(std::string_view text, T& target);
template <JsonRecord T>
T FromJsonValue(const nlohmann::ordered_json& value);

// Field-by-field equality through the field list; NaN equals NaN.
template <JsonRecord T>
bool RecordsEqual(const T& a, const T& b);
// The path of the first field that differs ("rows[3].label", "rows" when the list lengths
// differ), or nullopt when the records are equal.
template <JsonRecord T>
std::optional<std::string> FirstDifference(const T& a, const T& b);

// Writes any JSON value with the number rules above; indent < 0 is compact, otherwise
// pretty-printed with that many spaces per level. Throws JsonRecordError for text that is not
// valid UTF-8.
std::string WriteJsonText(const nlohmann::ordered_json& value, int indent = -1);

// The JSON number for a float: the double that reads as the float's shortest round-trip
// text; null for NaN and infinities.
nlohmann::ordered_json FloatToJson(float value);

}  // namespace lw

#include "platform/store/JsonRecordDetail.h"
