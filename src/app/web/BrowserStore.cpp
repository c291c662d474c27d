/*
 * Backs the game's preferences with one of two stores, settled by the constructor used: SQLite
 * when progress is kept, memory when it is not. Flush() and the destructor write SQLite out and
 * then tell the host through committed_; in memory mode both do nothing.
 */
#include "app/web/BrowserStore.h"

#include "platform/base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace lw {

BrowserStore::BrowserStore(const std::filesystem::path& file, std::function<void()> committed)
    : sqlite_(std::make_unique<SqlitePreferenceStore>(file, SqlitePreferenceStore::Mode::ReadWrite,
                                                      SqlitePreferenceStore::Journal::Delete)),
      committed_(std::move(committed)) {}

BrowserStore::BrowserStore(const std::filesystem::path& file, std::string notSavingBecause)
    : notSaving_(std::move(notSavingBecause)) {
    Log::Error("Store: {}", *notSaving_);
    // The error_code overload reports a failed lookup as false instead of throwing, so the game
    // then starts with empty memory.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    try {
        // What this browser saved before, played on in memory.
        SqlitePreferenceStore saved(file, SqlitePreferenceStore::Mode::ReadOnly);
        saved.ForEachKey([&](const std::string& key, PrefKind kind) {
            switch (kind) {
                case PrefKind::Int:
                    memory_.SetInt(key, *saved.FindInt(key));
                    break;
                case PrefKind::Float:
                    memory_.SetFloat(key, *saved.FindFloat(key));
                    break;
                case PrefKind::Text:
                    memory_.SetText(key, *saved.FindText(key));
                    break;
            }
        });
    } catch (const std::exception& e) {
        Log::Error("Store: the saved game cannot be read ({}); a new game starts", e.what());
    }
}

BrowserStore::~BrowserStore() {
    if (!sqlite_) return;
    // An exception leaving a destructor would end the program, so a failed last save is logged.
    try {
        sqlite_->Flush();
        if (committed_) committed_();
    } catch (const std::exception& e) {
        Log::Error("Store: the last save failed: {}", e.what());
    }
}

IPreferenceStore& BrowserStore::Active() const {
    if (sqlite_) return *sqlite_;
    return memory_;
}

void BrowserStore::Flush() {
    if (!sqlite_) return;
    // Asked before the flush, which writes the pending changes out; with none the callback is
    // skipped, and a flush that throws never reaches it.
    const bool changes = sqlite_->HasPendingWrites();
    sqlite_->Flush();
    if (changes && committed_) committed_();
}

std::optional<std::string> BrowserStore::CannotSaveReason() const {
    if (notSaving_) return notSaving_;
    // With notSaving_ empty the first constructor ran, so sqlite_ is set.
    return sqlite_->CannotSaveReason();
}

}  // namespace lw
