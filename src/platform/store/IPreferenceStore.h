#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The kind of value a preference key holds.
enum class PrefKind { Int, Float, Text };

// A persistent key-value store holding one int, float or text per key.
// Writes are visible to reads at once; Flush() makes every write so far durable in one step
// (an implementation that persists nothing may treat it as a no-op). Setting a key of another
// kind replaces the old value and kind.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindText(std::string_view key) const = 0;
    virtual std::optional<PrefKind> KindOf(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;

    bool HasKey(std::string_view key) const { return KindOf(key).has_value(); }
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;
    // Why every Flush() is bound to fail (the file is read-only), in words for the player; none
    // while saving can work.
    virtual std::optional<std::string> CannotSaveReason() const { return std::nullopt; }
    // What the store did on its own that the player should hear of (a damaged file moved aside
    // and a new one written, a removed folder made again), once: the call after gives nothing.
    virtual std::optional<std::string> TakeNotice() { return std::nullopt; }

    // Visits every key in ascending key order.
    virtual void ForEachKey(
        const std::function<void(const std::string& key, PrefKind kind)>& visit) const = 0;
};

}  // namespace lw
