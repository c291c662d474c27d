#include "platform/store/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/store/JsonTextLimits.h"

namespace lw {
namespace json_record_detail {
namespace {

std::string Excerpt(std::string_view text) {
    constexpr std::size_t kMaxExcerpt = 40;
    std::string excerpt;
    for (char c : text.substr(0, kMaxExcerpt)) {
        const auto byte = static_cast<unsigned char>(c);
        excerpt += (byte >= 0x20 && byte < 0x7f) ? c : '?';
    }
    if (text.size() > kMaxExcerpt) excerpt += "...";
    return excerpt;
}

// A null path stands for the record itself, which has no field name to quote.
std::string Where(const Path* path) {
    return path ? "JSON record field \"" + FormatPath(path) + "\"" : std::string("JSON record");
}

}  // namespace

// The chain runs from the innermost step to the root, so it is collected first and then walked in
// reverse. The steps rows, 3 and label give "rows[3].label": a dot goes only before a name that is
// not the first step, never before an index. A null path gives an empty text.
std::string FormatPath(const Path* path) {
    std::vector<const Path*> steps;
    for (const Path* step = path; step; step = step->parent) steps.push_back(step);
    std::string text;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const Path& step = **it;
        if (step.isIndex) {
            text += '[' + std::to_string(step.index) + ']';
        } else {
            if (!text.empty()) text += '.';
            text += step.name;
        }
    }
    return text;
}

void ThrowFieldError(const Path* path, std::string_view problem) {
    throw JsonRecordError(Where(path) + ": " + std::string(problem));
}

void ThrowTypeError(const Path* path, std::string_view expected, const Json& found) {
    throw JsonRecordError(Where(path) + ": expected " + std::string(expected) + ", found " +
                          found.type_name());
}

void LogClampedInteger(const RecordReadOptions& options, const Path* path, const Json& found, bool fraction,
                       std::string_view low, std::string_view high, std::string_view loadedAs) {
    std::string name(options.name);
    if (path) name += (name.empty() ? "" : ".") + FormatPath(path);
    if (fraction) {
        Log::Error("Saved game: {} = {} is not a whole number; loaded as {}", name, found.dump(), loadedAs);
        return;
    }
    Log::Error("Saved game: {} = {} lies outside {}..{}; loaded as {}", name, found.dump(), low, high,
               loadedAs);
}

Json ParseRecordText(std::string_view text) {
    if (auto problem = JsonTextProblem(text, JsonTextLimits::SavedRecord()))
        throw JsonRecordError("JSON record text \"" + Excerpt(text) + "\" " + *problem);
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // parse errors, and numbers beyond a double (out_of_range)
        throw JsonRecordError("JSON record text \"" + Excerpt(text) + "\" is not valid JSON: " + e.what());
    }
    if (!json.is_object()) {
        throw JsonRecordError("JSON record text \"" + Excerpt(text) + "\" is not an object but " +
                              json.type_name());
    }
    return json;
}

}  // namespace json_record_detail

namespace {

using Json = nlohmann::ordered_json;

void AppendDouble(double value, std::string& out) {
    // to_chars would write "nan" or "inf" here, which JSON does not have.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest round-trip form of a double takes at most 24 characters, so it fits. 2.0 comes
    // out as "2" and gets ".0" appended; 1e30 comes out as "1e+30" and stays, since the exponent
    // already marks it as floating.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += digits;
    // An integral value keeps a fraction so that it still reads as a floating number.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class I>
void AppendInteger(I value, std::string& out) {
    // The longest 64-bit values, signed or unsigned, take 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendString(const std::string& text, std::string& out) {
    try {
        // dump() adds the quotes and escapes, and throws type_error for invalid UTF-8. Object keys
        // take this way too.
        out += Json(text).dump();
    } catch (const Json::type_error& e) {
        throw JsonRecordError("cannot write JSON text: " + std::string(e.what()));
    }
}

// Does nothing in compact mode, so Append needs no second code path. With indent 2 and depth 3 it
// writes a newline and six spaces.
void AppendBreak(int indent, int depth, std::string& out) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

void Append(const Json& value, int indent, int depth, std::string& out) {
    switch (value.type()) {
        case Json::value_t::null:
            out += "null";
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            AppendInteger(value.get<std::int64_t>(), out);
            break;
        // Kept apart from the signed case because values above the int64 maximum fit only in
        // uint64.
        case Json::value_t::number_unsigned:
            AppendInteger(value.get<std::uint64_t>(), out);
            break;
        case Json::value_t::number_float:
            AppendDouble(value.get<double>(), out);
            break;
        case Json::value_t::string:
            AppendString(value.get_ref<const std::string&>(), out);
            break;
        case Json::value_t::array: {
            const auto& elements = value.get_ref<const Json::array_t&>();
            out += '[';
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i > 0) out += ',';
                AppendBreak(indent, depth + 1, out);
                Append(elements[i], indent, depth + 1, out);
            }
            // The closing bracket returns to the container's own depth. An empty list skips both
            // breaks and stays "[]" even when pretty-printing.
            if (!elements.empty()) AppendBreak(indent, depth, out);
            out += ']';
            break;
        }
        case Json::value_t::object: {
            const auto& members = value.get_ref<const Json::object_t&>();
            out += '{';
            bool first = true;
            for (const auto& [key, member] : members) {
                if (!first) out += ',';
                first = false;
                AppendBreak(indent, depth + 1, out);
                AppendString(key, out);
                out += indent < 0 ? ":" : ": ";
                Append(member, indent, depth + 1, out);
            }
            if (!members.empty()) AppendBreak(indent, depth, out);
            out += '}';
            break;
        }
        case Json::value_t::binary:
        case Json::value_t::discarded:
            throw JsonRecordError("cannot write a binary or discarded JSON value");
    }
}

}  // namespace

std::string WriteJsonText(const nlohmann::ordered_json& value, int indent) {
    std::string out;
    Append(value, indent, 0, out);
    return out;
}

nlohmann::ordered_json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Going through the text drops the digits a plain cast would bring in: 10.3f widened directly
    // is written as 10.300000190734863, while its shortest text "10.3" read as a double is written
    // as 10.3.
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

}  // namespace lw
