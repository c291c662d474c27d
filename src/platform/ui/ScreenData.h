#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace lw {

// The small bundle a screen is shown with: named values, each an int, float, bool, text, or any
// other object (std::any, for pointers to game objects). Get returns the fallback when the key is
// missing or holds another type; an int is also readable as a float.
class ScreenData {
public:
    using Value = std::variant<int, float, bool, std::string, std::any>;

    ScreenData() = default;

    ScreenData& Set(const std::string& key, int v) { return Put(key, Value(v)); }
    ScreenData& Set(const std::string& key, float v) { return Put(key, Value(v)); }
    ScreenData& Set(const std::string& key, double v) { return Put(key, Value(static_cast<float>(v))); }
    ScreenData& Set(const std::string& key, bool v) { return Put(key, Value(v)); }
    ScreenData& Set(const std::string& key, const char* v) { return Put(key, Value(std::string(v))); }
    ScreenData& Set(const std::string& key, std::string v) { return Put(key, Value(std::move(v))); }
    // Any other type is kept as a std::any and read back by TryGet/Get of exactly that type.
    template <class T>
    ScreenData& Set(const std::string& key, T v) {
        return Put(key, Value(std::in_place_type<std::any>, std::move(v)));
    }
    bool Has(const std::string& key) const { return values.count(key) != 0; }
    bool Empty() const { return values.empty(); }

    template <class T>
    std::optional<T> TryGet(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            if (const T* v = std::get_if<T>(&it->second)) return *v;
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, float>) {
            if (const float* f = std::get_if<float>(&it->second)) return *f;
            if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
            return std::nullopt;
        } else {
            if (const std::any* a = std::get_if<std::any>(&it->second)) {
                if (const T* v = std::any_cast<T>(a)) return *v;
            }
            return std::nullopt;
        }
    }
    template <class T>
    T Get(const std::string& key, T fallback = T{}) const {
        auto v = TryGet<T>(key);
        return v ? *v : fallback;
    }
    std::string GetString(const std::string& key, std::string fallback = {}) const {
        return Get<std::string>(key, std::move(fallback));
    }

private:
    ScreenData& Put(const std::string& key, Value v) {
        values.insert_or_assign(key, std::move(v));
        return *this;
    }

    std::map<std::string, Value> values;
};

}  // namespace lw
