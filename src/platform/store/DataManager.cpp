/*
 * Translates typed reads and writes into the int, float and text records of a preference store.
 * Bools travel as ints and dates as local-time texts, so both rest on those records. Setters pass
 * straight through to the store, and Flush then makes the writes durable. Getters fall back to a
 * default, but GetDate throws on a text it cannot use.
 */
#include "platform/store/DataManager.h"

#include <utility>

#include "platform/base/Log.h"

namespace lw {

DataManager::DataManager(IPreferenceStore& store, NowFunction now) : store_(store), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

std::optional<PreferenceStoreError> DataManager::Flush() {
    try {
        store_.Flush();
    } catch (const PreferenceStoreError& e) {
        Log::Error(std::string_view(e.what()));
        // Only PreferenceStoreError becomes a return value; other exceptions pass through to the
        // caller.
        return e;
    }
    return std::nullopt;
}

std::string DataManager::KeepUnreadable(std::string_view key, std::string_view text) {
    const std::string base = std::string(key) + ".unreadable";
    std::string backup = base;
    // Stops at the first key that is free or already holds this same text, so keeping a record
    // again adds no duplicate. If "save.unreadable" holds another text, "save.unreadable.2" is
    // tried next.
    for (int n = 2; HasKey(backup) && GetString(backup) != text; ++n) backup = base + "." + std::to_string(n);
    SetString(backup, text);
    Log::Error("Kept the unreadable \"{}\" under \"{}\"", key, backup);
    return backup;
}

int DataManager::GetInt(std::string_view key, int defaultValue) const {
    return store_.FindInt(key).value_or(defaultValue);
}

void DataManager::SetInt(std::string_view key, int value) { store_.SetInt(key, value); }

float DataManager::GetFloat(std::string_view key, float defaultValue) const {
    return store_.FindFloat(key).value_or(defaultValue);
}

void DataManager::SetFloat(std::string_view key, float value) { store_.SetFloat(key, value); }

std::string DataManager::GetString(std::string_view key) const { return GetString(key, {}); }

std::string DataManager::GetString(std::string_view key, std::string_view defaultValue) const {
    if (auto text = store_.FindText(key)) return std::move(*text);
    return std::string(defaultValue);
}

void DataManager::SetString(std::string_view key, std::string_view value) { store_.SetText(key, value); }

void DataManager::SetBool(std::string_view key, bool flag) { store_.SetInt(key, flag ? 1 : 0); }

bool DataManager::GetBool(std::string_view key, bool defaultValue) const {
    // The default passes through the same test: true becomes 1 and matches, false becomes 0 and
    // does not.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void DataManager::SetDate(std::string_view key, SystemTime time) {
    // The text carries no time zone, so reading it under another zone gives a different instant.
    store_.SetText(key, FormatInvariantDate(ToLocalCivil(time)));
}

SystemTime DataManager::GetDate(std::string_view key) const {
    if (!store_.HasKey(key)) return now_();
    const std::string text = GetString(key);
    const std::optional<CivilTime> civil = ParseInvariantDate(text);
    if (!civil) {
        throw DateFormatError("The date stored under \"" + std::string(key) + "\" is \"" + text +
                              "\", not a date in the format MM/dd/yyyy HH:mm:ss");
    }
    // Must come before the conversion, because SystemTime cannot hold dates far outside this
    // range.
    if (!FitsSystemTime(*civil)) {
        throw DateFormatError("The date stored under \"" + std::string(key) + "\" is \"" + text +
                              "\", out of the supported range of years 1678 to 2261");
    }
    return FromLocalCivil(*civil);
}

}  // namespace lw
