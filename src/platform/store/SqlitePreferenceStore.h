#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/IPreferenceStore.h"
#include "platform/store/PreferenceValues.h"

struct sqlite3;

namespace lw {

// The game's persistent preference store: one SQLite file (WAL journal, synchronous=FULL) with
// one table `prefs(key TEXT PRIMARY KEY, kind INTEGER, value)`, kind being the PrefKind number.
//
// The whole table is read into memory when the store opens; reads answer from memory and see
// every write at once. Writes (sets, deletes, DeleteAll) are kept as pending changes until
// Flush(), which commits all of them in one transaction: after a crash or a SIGKILL the file
// holds either the state of the previous Flush() or that of the new one, never a mix, and a
// Flush() that returned is durable. Other connections to the file see nothing of the pending
// changes until then. The destructor flushes (logging, not throwing, a failure).
//
// Opening a missing file creates it. Only a file that opens and fails the database's checks (not
// a database, corrupt, or a foreign schema) is moved aside to "<name>.corrupt-<n>" (its WAL too)
// with an error log line, and the store starts empty; the old data stays there for a bug
// report. Rows that cannot be read are skipped with an error log line. A file this user may not
// read is left untouched: opening throws PreferenceStoreError (StoreFailure::Permission) naming
// the file and why. A file (or folder) this user may read but not write opens read-only: the
// values load, CannotSaveReason() says why, and every Flush() with changes throws
// (StoreFailure::ReadOnly). Anything else that stops the file from being opened or saved (a
// locked file, a missing folder, a full disk) throws PreferenceStoreError naming the file, with
// the kind of failure and a reason for the player.
//
// A file that goes bad while the game runs is replaced from the values in memory, which hold the
// whole game: when a save finds the file removed (its folder deleted), the folder is made again
// and a new file written; when a save fails on a damaged file ("database disk image is
// malformed"), the file is moved aside as above and a new one written. TakeNotice() then says
// what happened, once.
//
// A file that cannot be opened for writing for want of room (a full disk) but can be read opens
// read-only as above: CannotSaveReason() says the disk is full, and every Flush() with changes
// throws (StoreFailure::Full).
//
// Locks: opening waits up to 5 s for another process's lock; a save during play does not wait at
// all (it fails with StoreFailure::Locked and the game retries on a later frame, so no frame
// waits for another program); the destructor's last save waits up to 5 s.
//
// ReadOnly mode is for inspecting a store (the dump tool): it never moves or creates the file
// (nor, when no WAL file is there, the WAL and shared-memory files), throws PreferenceStoreError
// for an unreadable one, and Flush() throws if anything was changed.
//
// One store object per file per process; the owner (the app) keeps it for the whole run.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    enum class Mode { ReadWrite, ReadOnly };
    // WAL on a real disk. Delete (a rollback journal, removed at each commit) where the file system
    // itself is saved atomically as a whole, as a browser's IndexedDB copy of the folder is: no
    // extra files that a copy taken between two writes could catch half-way.
    enum class Journal { Wal, Delete };
    // The longest value the store loads (far beyond any record the game writes). A row with a
    // longer value is not loaded (nor read: its size comes from the row's header), and is
    // logged and skipped; a writable store first copies the whole file to
    // "<name>.oversized-<n>" and then drops those rows, so a hostile store costs no memory at
    // any start and nothing is lost.
    static constexpr long long kMaxValueBytes = 8LL << 20;
    struct OversizedRow {
        long long rowid = 0;
        std::string key;
        long long bytes = 0;
    };

    explicit SqlitePreferenceStore(std::filesystem::path file, Mode mode = Mode::ReadWrite,
                                   Journal journal = Journal::Wal);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<int> FindInt(std::string_view key) const override { return values_.FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return values_.FindFloat(key); }
    std::optional<std::string> FindText(std::string_view key) const override { return values_.FindText(key); }
    std::optional<PrefKind> KindOf(std::string_view key) const override { return values_.KindOf(key); }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetText(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Commits every pending change in one transaction; throws PreferenceStoreError on failure,
    // keeping the changes pending so that a later Flush() can retry.
    void Flush() override;

    void ForEachKey(const std::function<void(const std::string& key, PrefKind kind)>& visit) const override {
        values_.ForEachKey(visit);
    }

    std::optional<std::string> CannotSaveReason() const override { return cannotSave_; }
    std::optional<std::string> TakeNotice() override;

    const std::filesystem::path& File() const { return file_; }
    // How long the next save waits for another process's lock.
    int BusyTimeoutMs() const;
    bool HasPendingWrites() const { return pendingDeleteAll_ || !pending_.empty(); }
    // Where an unreadable file found at opening was moved to, if that happened.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return movedAsideTo_; }
    // Keys whose stored rows could not be read at opening (skipped, with a log line).
    const std::vector<std::string>& SkippedKeys() const { return skippedKeys_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    void CheckAccess();
    void Open();
    void KeepOversizedAside(const std::vector<OversizedRow>& rows, std::vector<std::string>& skippedKeys);
    // `then` ends the log line: what the store does next.
    void MoveAside(const std::string& reason, const char* then);
    // A new file in place of one removed (`damaged` false) or damaged (moved aside first), with
    // every value in memory pending for it; throws PreferenceStoreError when none can be made.
    void StartAfresh(bool damaged, const std::string& why);
    void SetValue(std::string_view key, PrefValue value);

    std::filesystem::path file_;
    Mode mode_;
    Journal journal_;
    Connection db_;
    PreferenceValues values_;
    // Key -> new value, or nullopt for a deletion; applied after the DeleteAll if one is pending.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::optional<std::filesystem::path> movedAsideTo_;
    std::vector<std::string> skippedKeys_;
    int busyTimeoutMs_;
    // Set when the file may be read but not written: why, for the log and the errors.
    std::optional<std::string> readOnlyBecause_;
    std::optional<std::string> cannotSave_;
    StoreFailure readOnlyFailure_ = StoreFailure::ReadOnly;
    // What a new file written in place of a bad one tells the player, once it is saved.
    std::optional<std::string> afreshNotice_;
    std::optional<std::string> notice_;
};

}  // namespace lw
