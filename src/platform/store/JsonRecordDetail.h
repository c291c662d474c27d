#pragma once
// The visitors behind JsonRecord.h; include JsonRecord.h, not this file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lw::json_record_detail {

using Json = nlohmann::ordered_json;

// One step of a field path, chained on the stack towards the record's root.
struct Path {
    // Borrowed from a caller's stack frame, so a step must not be kept after the call it was made
    // for. The members are filled by position, as in {path, {}, i, true}, so their order matters.
    const Path* parent = nullptr;
    // Used only when isIndex is false; it views the name given in the field list and does not own
    // it.
    std::string_view name;
    std::size_t index = 0;
    bool isIndex = false;
};

std::string FormatPath(const Path* path);
[[noreturn]] void ThrowFieldError(const Path* path, std::string_view problem);
[[noreturn]] void ThrowTypeError(const Path* path, std::string_view expected, const Json& found);
// Parses record text; throws JsonRecordError for text that is not JSON or not an object.
Json ParseRecordText(std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// Depends on T so that the static_assert fires only when a branch is instantiated for an
// unsupported type; a plain false could be rejected even if that branch is never used.
template <class T>
inline constexpr bool kUnsupportedField = false;

// Declared ahead because Writer and WriteValue call each other.
template <class F>
Json WriteValue(const F& value);

struct Writer {
    Json::object_t& object;
    template <class F>
    void operator()(std::string_view name, F& field) {
        // Appends without looking for an equal name, which keeps list order; a name listed twice
        // in Fields would be written twice.
        object.emplace_back(std::string(name), WriteValue<F>(field));
    }
};

template <class F>
Json WriteValue(const F& value) {
    if constexpr (std::is_same_v<F, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<F>) {
        // Goes on to the integer branch, so the enum's underlying type decides whether the number
        // is stored signed or unsigned.
        return WriteValue<std::underlying_type_t<F>>(static_cast<std::underlying_type_t<F>>(value));
    } else if constexpr (std::is_integral_v<F>) {
        if constexpr (std::is_signed_v<F>) {
            return Json(static_cast<std::int64_t>(value));
        } else {
            return Json(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<F, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<F, double>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (std::is_same_v<F, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<F>::value) {
        Json array = Json::array();
        auto& elements = array.get_ref<Json::array_t&>();
        elements.reserve(value.size());
        for (const auto& element : value) elements.push_back(WriteValue<typename F::value_type>(element));
        return array;
    } else if constexpr (IsOptional<F>::value) {
        // An optional that holds NaN also becomes null, and so reads back as empty.
        return value ? WriteValue<typename F::value_type>(*value) : Json(nullptr);
    } else if constexpr (JsonRecord<F>) {
        Json object = Json::object();
        Writer writer{object.get_ref<Json::object_t&>()};
        // The field list is non-const; writing only reads through it.
        const_cast<F&>(value).Fields(writer);
        return object;
    } else {
        static_assert(kUnsupportedField<F>, "unsupported JSON record field type");
    }
}

template <class F>
void ReadValue(const Json& json, F& out, const Path* path, const RecordReadOptions* options = nullptr);

struct Reader {
    const Json::object_t& object;
    const Path* path;
    const RecordReadOptions* options = nullptr;
    template <class F>
    void operator()(std::string_view name, F& field) {
        // Linear, like the writer's order: records are small and mostly read in order.
        for (const auto& [key, value] : object) {
            if (key == name) {
                Path step{path, name};
                ReadValue(value, field, &step, options);
                return;
            }
        }
    }
};

// Logs a number brought into its integer field's range (RecordReadOptions::clampIntegers).
// A fraction within the range is named as such ("is not a whole number").
void LogClampedInteger(const RecordReadOptions& options, const Path* path, const Json& found, bool fraction,
                       std::string_view low, std::string_view high, std::string_view loadedAs);

template <class I>
I ClampInteger(const Json& json, const Path* path, const RecordReadOptions& options) {
    constexpr I low = std::numeric_limits<I>::min();
    constexpr I high = std::numeric_limits<I>::max();
    I value = 0;
    bool fraction = false;
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        value = std::in_range<I>(number) ? static_cast<I>(number) : high;
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        value = std::in_range<I>(number) ? static_cast<I>(number) : (number < 0 ? low : high);
    } else {
        const double whole = std::trunc(json.get<double>());
        if (whole <= static_cast<double>(low))
            value = low;
        else if (whole >= static_cast<double>(high))
            value = high;
        else
            value = static_cast<I>(whole);
        fraction = whole > static_cast<double>(low) && whole < static_cast<double>(high);
        if (fraction && whole == json.get<double>()) return value;  // 3.0 is 3
    }
    LogClampedInteger(options, path, json, fraction, std::to_string(low), std::to_string(high),
                      std::to_string(value));
    return value;
}

template <class I>
I ReadInteger(const Json& json, const Path* path, const RecordReadOptions* options = nullptr) {
    if (options && options->clampIntegers && json.is_number()) {
        const bool fits = json.is_number_unsigned()  ? std::in_range<I>(json.get<std::uint64_t>())
                          : json.is_number_integer() ? std::in_range<I>(json.get<std::int64_t>())
                                                     : false;
        if (!fits) return ClampInteger<I>(json, path, *options);
    }
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<I>(value)) ThrowFieldError(path, "integer " + json.dump() + " is out of range");
        return static_cast<I>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<I>(value)) ThrowFieldError(path, "integer " + json.dump() + " is out of range");
        return static_cast<I>(value);
    }
    ThrowTypeError(path, "an integer", json);
}

template <class D>
void ReadFloating(const Json& json, D& out, const Path* path) {
    if (json.is_null()) return;  // how non-finite values are written: keep the default
    if (!json.is_number()) ThrowTypeError(path, "a number", json);
    const double value = json.get<double>();
    // The range is checked after narrowing, since the limit depends on the target: 1e39 is finite
    // as a double but infinite as a float, so only a float field refuses it.
    const D narrowed = static_cast<D>(value);
    if (!std::isfinite(narrowed)) ThrowFieldError(path, "number " + json.dump() + " is out of range");
    out = narrowed;
}

template <class F>
void ReadValue(const Json& json, F& out, const Path* path, const RecordReadOptions* options) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!json.is_boolean()) ThrowTypeError(path, "true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        out = static_cast<F>(ReadInteger<std::underlying_type_t<F>>(json, path, options));
    } else if constexpr (std::is_integral_v<F>) {
        out = ReadInteger<F>(json, path, options);
    } else if constexpr (std::is_same_v<F, float> || std::is_same_v<F, double>) {
        ReadFloating(json, out, path);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!json.is_string()) ThrowTypeError(path, "a text", json);
        out = json.get_ref<const std::string&>();
    } else if constexpr (IsVector<F>::value) {
        if (!json.is_array()) ThrowTypeError(path, "a list", json);
        const auto& elements = json.get_ref<const Json::array_t&>();
        F list;
        list.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            typename F::value_type element{};
            Path step{path, {}, i, true};
            ReadValue(elements[i], element, &step, options);
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsOptional<F>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename F::value_type value{};
            ReadValue(json, value, path, options);
            out = std::move(value);
        }
    } else if constexpr (JsonRecord<F>) {
        if (!json.is_object()) ThrowTypeError(path, "an object", json);
        Reader reader{json.get_ref<const Json::object_t&>(), path, options};
        out.Fields(reader);
    } else {
        static_assert(kUnsupportedField<F>, "unsupported JSON record field type");
    }
}

template <class F>
bool ValuesEqual(const F& a, const F& b, const Path* path, std::optional<std::string>& difference);

// Records where each field of one record lives, in list order, with the type dropped. The
// addresses are good only while that record exists.
struct AddressCollector {
    std::vector<const void*>& addresses;
    template <class F>
    void operator()(std::string_view, F& field) {
        addresses.push_back(&field);
    }
};

// Walks one record's fields against the addresses of the same fields of the other record;
// both come from the same field list, so the n-th address has the n-th field's type.
struct Comparer {
    const std::vector<const void*>& others;
    const Path* path;
    std::optional<std::string>& difference;
    std::size_t next = 0;
    bool equal = true;
    template <class F>
    void operator()(std::string_view name, F& field) {
        // The cast relies on both records visiting the same fields in the same order, so a Fields
        // member must not skip or reorder fields depending on their values.
        const F& other = *static_cast<const F*>(others[next++]);
        // A visitor cannot stop Fields, so after the first mismatch the remaining fields are
        // passed over; this keeps the first difference as the reported one.
        if (!equal) return;
        Path step{path, name};
        equal = ValuesEqual<F>(field, other, &step, difference);
    }
};

template <class F>
bool ValuesEqual(const F& a, const F& b, const Path* path, std::optional<std::string>& difference) {
    bool equal = true;
    if constexpr (std::is_floating_point_v<F>) {
        // NaN never equals itself under ==, so it is matched explicitly; 0.0 and -0.0 count as
        // equal.
        equal = a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, std::string>) {
        equal = a == b;
    } else if constexpr (IsVector<F>::value) {
        // With different lengths the loop does not run and the path of the list itself is
        // reported, such as "rows".
        equal = a.size() == b.size();
        for (std::size_t i = 0; equal && i < a.size(); ++i) {
            Path step{path, {}, i, true};
            // Returns at once because the inner call has already set the longer path, such as
            // "rows[3].label"; falling through would overwrite it with "rows".
            if (!ValuesEqual<typename F::value_type>(a[i], b[i], &step, difference)) return false;
        }
    } else if constexpr (IsOptional<F>::value) {
        equal = a.has_value() == b.has_value();
        if (equal && a) return ValuesEqual<typename F::value_type>(*a, *b, path, difference);
    } else if constexpr (JsonRecord<F>) {
        std::vector<const void*> others;
        AddressCollector collector{others};
        // The const_cast is needed because Fields is non-const; the collector only takes addresses
        // and the comparer only reads.
        const_cast<F&>(b).Fields(collector);
        Comparer comparer{others, path, difference};
        const_cast<F&>(a).Fields(comparer);
        return comparer.equal;
    } else {
        static_assert(kUnsupportedField<F>, "unsupported JSON record field type");
    }
    // Reached by plain values, list lengths and optionals of which only one is filled; mismatches
    // deeper down have returned before this.
    if (!equal) difference = FormatPath(path);
    return equal;
}

}  // namespace lw::json_record_detail

namespace lw {

template <JsonRecord T>
nlohmann::ordered_json ToJsonValue(const T& record) {
    return json_record_detail::WriteValue<T>(record);
}

template <JsonRecord T>
std::string ToJson(const T& record) {
    return WriteJsonText(ToJsonValue(record));
}

template <JsonRecord T>
T FromJsonValue(const nlohmann::ordered_json& value) {
    T record{};
    json_record_detail::ReadValue(value, record, nullptr);
    return record;
}

template <JsonRecord T>
T FromJson(std::string_view text) {
    return FromJsonValue<T>(json_record_detail::ParseRecordText(text));
}

template <JsonRecord T>
T FromJson(std::string_view text, const RecordReadOptions& options) {
    T record{};
    json_record_detail::ReadValue(json_record_detail::ParseRecordText(text), record, nullptr, &options);
    return record;
}

template <JsonRecord T>
void FromJsonInto(std::string_view text, T& target) {
    // ReadValue assigns field by field and may throw midway, so only a completely read copy is
    // moved into the target. Copying the target first, not starting from T{}, is what keeps the
    // values of absent fields.
    T copy = target;
    json_record_detail::ReadValue(json_record_detail::ParseRecordText(text), copy, nullptr);
    target = std::move(copy);
}

template <JsonRecord T>
std::optional<std::string> FirstDifference(const T& a, const T& b) {
    std::optional<std::string> difference;
    // The result can be dropped because the path is set exactly when the records differ.
    json_record_detail::ValuesEqual<T>(a, b, nullptr, difference);
    return difference;
}

template <JsonRecord T>
bool RecordsEqual(const T& a, const T& b) {
    return !FirstDifference(a, b).has_value();
}

}  // namespace lw
