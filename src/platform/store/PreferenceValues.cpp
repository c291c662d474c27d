/*
 * Keeps one variant value per key in an ordered map and answers lookups by kind. The typed lookups
 * go through Find and then ask the variant for the wanted alternative, so a missing key and a key
 * of another kind give the same empty result. The map's transparent comparison lets a string_view
 * be searched without building a string.
 */
#include "platform/store/PreferenceValues.h"

namespace lw {

// The pointer leads into the map: it stays valid until the key is erased or the table cleared, and
// a later Set on that key changes the value behind it.
const PrefValue* PreferenceValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<int> PreferenceValues::FindInt(std::string_view key) const {
    const PrefValue* value = Find(key);
    if (const int* found = value ? std::get_if<int>(value) : nullptr) return *found;
    return std::nullopt;
}

std::optional<float> PreferenceValues::FindFloat(std::string_view key) const {
    const PrefValue* value = Find(key);
    if (const float* found = value ? std::get_if<float>(value) : nullptr) return *found;
    return std::nullopt;
}

std::optional<std::string> PreferenceValues::FindText(std::string_view key) const {
    const PrefValue* value = Find(key);
    if (const std::string* found = value ? std::get_if<std::string>(value) : nullptr) return *found;
    return std::nullopt;
}

std::optional<PrefKind> PreferenceValues::KindOf(std::string_view key) const {
    const PrefValue* value = Find(key);
    if (!value) return std::nullopt;
    return KindOfValue(*value);
}

// Builds an owned key only for a new entry. Assigning over an entry replaces its kind too: after
// an int is set over a text, FindText finds nothing.
void PreferenceValues::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool PreferenceValues::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

void PreferenceValues::ForEachKey(
    const std::function<void(const std::string& key, PrefKind kind)>& visit) const {
    // The visitor must not erase the key it is being shown, since the loop still stands on that
    // entry.
    for (const auto& [key, value] : values_) visit(key, KindOfValue(value));
}

}  // namespace lw
