#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include <optional>
#include "platform/store/DateFormats.h"

#include "platform/store/IPreferenceStore.h"
#include "platform/store/Types.h"

namespace lw {

// The game's typed access to the preference store: ints, floats, texts, bools stored as the
// ints 1/0, and dates stored as local-time texts "MM/dd/yyyy HH:mm:ss". A getter on a missing
// key, or on a key that holds another kind of value, returns the default. "Now" is injected
// so that tests fix the time; by default it is the system clock.
//
// Owned by whoever owns the store (the game's start-up); it holds a reference to the store,
// which must outlive it.
class DataManager {
public:
    using NowFunction = std::function<SystemTime()>;

    explicit DataManager(IPreferenceStore& store, NowFunction now = {});

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    // A missing key gives the empty text.
    std::string GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);

    // Stores the int 1 for true, 0 for false.
    void SetBool(std::string_view key, bool flag);
    // True exactly when the stored int equals 1; a missing key reads as 1 or 0 from the default
    // (so a stored 2 is false).
    bool GetBool(std::string_view key, bool defaultValue) const;

    // Stores the local civil time of `time` (to the second) as "MM/dd/yyyy HH:mm:ss".
    void SetDate(std::string_view key, SystemTime time);
    // Parses the text stored under the key with that format as a local time; a missing key
    // gives Now(). A stored text of another form, or a year outside 1678..2261, throws
    // DateFormatError naming key and text.
    SystemTime GetDate(std::string_view key) const;

    // Keeps the text of a record that cannot be read under "<key>.unreadable" (numbered ".2", ".3"…
    // when that holds another text) so that no progress is lost when the game goes on without it,
    // logs it, and returns the key used.
    std::string KeepUnreadable(std::string_view key, std::string_view text);

    void DeleteKey(std::string_view key) { store_.DeleteKey(key); }
    bool HasKey(std::string_view key) const { return store_.HasKey(key); }
    void DeleteAll() { store_.DeleteAll(); }
    // Makes every write so far durable. A store that cannot save (locked, full disk, read-only)
    // does not stop the game: the failure is returned (and logged), and the writes stay pending
    // for the next Flush().
    std::optional<PreferenceStoreError> Flush();

    SystemTime Now() const { return now_(); }
    IPreferenceStore& Store() { return store_; }
    const IPreferenceStore& Store() const { return store_; }

private:
    IPreferenceStore& store_;
    NowFunction now_;
};

}  // namespace lw
