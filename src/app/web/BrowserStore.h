#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/IPreferenceStore.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace lw {

class SqlitePreferenceStore;

// The browser's save store. Saving: the SQLite store on the folder that the page keeps in
// IndexedDB (rollback journal, since IndexedDB copies the folder whole), and after each Flush()
// that committed something `committed` is called so that the page copies the folder to
// IndexedDB. Not saving (the game is open in another tab, or the browser gives no storage): the
// saved values are read when they can be, every write stays in memory, and CannotSaveReason() says
// why progress is not kept, so the game's save notice tells the player. Owned by the browser host.
class BrowserStore final : public IPreferenceStore {
public:
    BrowserStore(const std::filesystem::path& file, std::function<void()> committed);
    BrowserStore(const std::filesystem::path& file, std::string notSavingBecause);
    ~BrowserStore() override;
    BrowserStore(const BrowserStore&) = delete;
    BrowserStore& operator=(const BrowserStore&) = delete;

    std::optional<int> FindInt(std::string_view key) const override { return Active().FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return Active().FindFloat(key); }
    std::optional<std::string> FindText(std::string_view key) const override {
        return Active().FindText(key);
    }
    std::optional<PrefKind> KindOf(std::string_view key) const override { return Active().KindOf(key); }
    void SetInt(std::string_view key, int value) override { Active().SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { Active().SetFloat(key, value); }
    void SetText(std::string_view key, std::string_view value) override { Active().SetText(key, value); }
    void DeleteKey(std::string_view key) override { Active().DeleteKey(key); }
    void DeleteAll() override { Active().DeleteAll(); }
    void Flush() override;
    std::optional<std::string> CannotSaveReason() const override;
    void ForEachKey(const std::function<void(const std::string& key, PrefKind kind)>& visit) const override {
        Active().ForEachKey(visit);
    }

    bool Saving() const { return sqlite_ != nullptr; }

private:
    IPreferenceStore& Active() const;

    std::unique_ptr<SqlitePreferenceStore> sqlite_;
    mutable MemoryPreferenceStore memory_;
    std::function<void()> committed_;
    std::optional<std::string> notSaving_;
};

}  // namespace lw
