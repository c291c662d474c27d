#pragma once
#include <optional>
#include <vector>

#include "platform/store/IPreferenceStore.h"
#include "platform/store/PreferenceValues.h"
#include "platform/store/Types.h"

namespace lw {

// A preference store that lives only in memory, for tests and headless runs. Flush() persists
// nothing; it only counts the calls so that tests can check when the game saves. A test can make
// the flushes fail (FailFlushes), as a locked file or a full disk would, and keep what every flush
// that worked would have made durable (KeepCommits), to reload the game as a kill after any commit
// would leave a file store.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
    std::optional<int> FindInt(std::string_view key) const override { return values_.FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return values_.FindFloat(key); }
    std::optional<std::string> FindText(std::string_view key) const override { return values_.FindText(key); }
    std::optional<PrefKind> KindOf(std::string_view key) const override { return values_.KindOf(key); }

    void SetInt(std::string_view key, int value) override { values_.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { values_.Set(key, value); }
    void SetText(std::string_view key, std::string_view value) override {
        values_.Set(key, std::string(value));
    }

    void DeleteKey(std::string_view key) override { values_.Erase(key); }
    void DeleteAll() override { values_.Clear(); }
    // Counts the call; throws the set failure while one is set (the call is counted all the same).
    void Flush() override {
        ++flushCount_;
        if (failure_) throw *failure_;
        if (keepCommits_) commits_.push_back(values_);
        if (onFlushed) onFlushed();
    }
    std::optional<std::string> CannotSaveReason() const override { return cannotSave_; }

    void ForEachKey(const std::function<void(const std::string& key, PrefKind kind)>& visit) const override {
        values_.ForEachKey(visit);
    }

    int FlushCount() const { return flushCount_; }
    // Every Flush() from now on throws `failure`; nullopt makes them work again.
    void FailFlushes(std::optional<PreferenceStoreError> failure) { failure_ = std::move(failure); }
    void SetCannotSaveReason(std::optional<std::string> reason) { cannotSave_ = std::move(reason); }
    std::size_t Size() const { return values_.Size(); }

    // From now on every Flush() that works keeps a copy of all the values, in order.
    void KeepCommits(bool keep) { keepCommits_ = keep; }
    const std::vector<PreferenceValues>& Commits() const { return commits_; }
    // Called after every Flush() that works, while the caller's state is the one just made durable.
    std::function<void()> onFlushed;
    // Every value replaced by `values` (a kept commit, say).
    void Restore(const PreferenceValues& values) { values_ = values; }

private:
    PreferenceValues values_;
    int flushCount_ = 0;
    std::optional<PreferenceStoreError> failure_;
    std::optional<std::string> cannotSave_;
    bool keepCommits_ = false;
    std::vector<PreferenceValues> commits_;
};

}  // namespace lw
