#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/Types.h"

namespace lw {

// The in-memory key table shared by the preference stores: one value per key, kept in
// ascending key order. A lookup of one kind on a key that holds another kind finds nothing.
class PreferenceValues {
public:
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<std::string> FindText(std::string_view key) const;
    std::optional<PrefKind> KindOf(std::string_view key) const;
    const PrefValue* Find(std::string_view key) const;

    void Set(std::string_view key, PrefValue value);
    // Returns whether the key was present.
    bool Erase(std::string_view key);
    void Clear() { values_.clear(); }
    std::size_t Size() const { return values_.size(); }

    void ForEachKey(const std::function<void(const std::string& key, PrefKind kind)>& visit) const;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace lw
