#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace lw {
namespace {

// How long a save waits for another process's write lock before it fails: the first wait is
// short (the game is running), each failed save doubles it up to kMaxBusyTimeoutMs. Opening the
// store (before the game runs) and the last save (at the end) wait longer.
constexpr int kBusyTimeoutMs = 250;
constexpr int kMaxBusyTimeoutMs = 1000;
constexpr int kLongBusyTimeoutMs = 5000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// An SQLite failure: its extended result code, message and the system's errno behind it.
struct SqliteFailure {
    int code = SQLITE_OK;
    std::string message;
    int systemErrno = 0;
};

SqliteFailure FailureOf(sqlite3* db, int code) {
    const int callErrno = errno;  // SQLite does not keep every system error (a write past the size limit)
    int systemErrno = db ? sqlite3_system_errno(db) : 0;
    if (systemErrno == 0 && (code & 0xff) == SQLITE_IOERR) systemErrno = callErrno;
    return SqliteFailure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code), systemErrno};
}

// Failures that show the file itself is not a readable store of ours (its content fails the
// database's checks), as opposed to failures of access (locks, permissions, a missing folder, a
// full disk) that leave a good file untouched.
bool ShowsUnreadableFile(const SqliteFailure& failure) {
    switch (failure.code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a foreign schema: "prefs" exists with other columns, or is a view
            return true;
        default:
            return false;
    }
}

// The kind of a failure and its reason in words for the player.
std::pair<StoreFailure, std::string> Classify(const SqliteFailure& failure) {
    const int e = failure.systemErrno;
    switch (failure.code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {StoreFailure::Locked, "another program is using the save file"};
        case SQLITE_FULL:
            return {StoreFailure::Full, "the disk is full"};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {StoreFailure::ReadOnly, "the save file may not be written"};
        default:
            break;
    }
    if (e == ENOSPC || e == EDQUOT) return {StoreFailure::Full, "the disk is full"};
    if (e == EFBIG) return {StoreFailure::Full, "the save file has reached the size limit"};
    if (e == EROFS || e == EACCES || e == EPERM)
        return {StoreFailure::ReadOnly, "the save file may not be written"};
    if (e != 0)
        return {StoreFailure::Other,
                std::string("the save file cannot be written (") + std::strerror(e) + ")"};
    return {StoreFailure::Other, "the save file cannot be written (" + failure.message + ")"};
}

PreferenceStoreError ErrorOf(const std::string& message, const SqliteFailure& failure) {
    auto [kind, why] = Classify(failure);
    std::string text = message + ": " + failure.message;
    if (failure.systemErrno != 0) text += std::string(" (") + std::strerror(failure.systemErrno) + ")";
    return PreferenceStoreError(text, kind, why);
}

// errno of access(2) for `mode`, 0 when allowed.
int AccessError(const std::filesystem::path& path, int mode) {
    return ::access(path.c_str(), mode) == 0 ? 0 : errno;
}

std::optional<SqliteFailure> Exec(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return FailureOf(db, code);
    return std::nullopt;
}

std::optional<SqliteFailure> Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK) return FailureOf(db, code);
    return std::nullopt;
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

using OversizedRow = SqlitePreferenceStore::OversizedRow;

// The value of one row, or nullopt when the row is not one we could have written.
std::optional<PrefValue> ReadRowValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const int type = sqlite3_column_type(row, 2);
    switch (kind) {
        case static_cast<int>(PrefKind::Int): {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (!std::in_range<int>(value)) return std::nullopt;
            return PrefValue(static_cast<int>(value));
        }
        case static_cast<int>(PrefKind::Float): {
            // SQLite stores a NaN as NULL.
            if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            const double value = sqlite3_column_double(row, 2);
            const auto narrowed = static_cast<float>(value);
            if (std::isinf(narrowed) && std::isfinite(value)) return std::nullopt;
            return PrefValue(narrowed);
        }
        case static_cast<int>(PrefKind::Text):
            // A number reads as its text and NULL as the empty text: the game then sees a record
            // it cannot read and keeps it aside, instead of a missing key it would write over.
            return PrefValue(ColumnBytes(row, 2));
        default:
            return std::nullopt;
    }
}

// The bytes of one row's text or blob value, read from the row's header alone (0 for other types).
sqlite3_int64 ValueBytes(sqlite3* db, sqlite3_int64 rowid) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "prefs", "value", rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return 0;
    }
    const int bytes = sqlite3_blob_bytes(blob);
    sqlite3_blob_close(blob);
    return bytes;
}

// Rows whose value is longer than the store loads, found without reading any value.
std::optional<SqliteFailure> FindOversized(sqlite3* db, std::vector<OversizedRow>& oversized) {
    Statement select;
    if (auto failure = Prepare(db, "SELECT rowid, key, typeof(value) FROM prefs", select)) return failure;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
        if (!type || (std::strcmp(type, "text") != 0 && std::strcmp(type, "blob") != 0)) continue;
        const sqlite3_int64 rowid = sqlite3_column_int64(select.get(), 0);
        const sqlite3_int64 bytes = ValueBytes(db, rowid);
        if (bytes > SqlitePreferenceStore::kMaxValueBytes)
            oversized.push_back({rowid, ColumnBytes(select.get(), 1), bytes});
    }
    if (code != SQLITE_DONE) return FailureOf(db, code);
    return std::nullopt;
}

// " WHERE rowid NOT IN (…)" for the oversized rows, or nothing.
std::string ExceptOversized(const std::vector<OversizedRow>& oversized) {
    if (oversized.empty()) return {};
    std::string where = " WHERE rowid NOT IN (";
    for (std::size_t i = 0; i < oversized.size(); ++i)
        where += (i ? "," : "") + std::to_string(oversized[i].rowid);
    return where + ")";
}

std::optional<SqliteFailure> LoadRows(sqlite3* db, PreferenceValues& values,
                                      std::vector<std::string>& skippedKeys,
                                      std::vector<OversizedRow>& oversized) {
    if (auto failure = FindOversized(db, oversized)) return failure;
    Statement select;
    const std::string sql = "SELECT key, kind, value FROM prefs" + ExceptOversized(oversized);
    if (auto failure = Prepare(db, sql.c_str(), select)) return failure;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnBytes(select.get(), 0);
        if (auto value = ReadRowValue(select.get())) {
            values.Set(key, std::move(*value));
        } else {
            skippedKeys.push_back(std::move(key));
        }
    }
    if (code != SQLITE_DONE) return FailureOf(db, code);
    return std::nullopt;
}

// "file:<path>?immutable=1", the path percent-encoded except for plain characters and '/'.
std::string ImmutableUri(const std::filesystem::path& file) {
    static const char* kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(KindOfValue(value)));
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

}  // namespace

void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Mode mode)
    : file_(std::move(file)), mode_(mode) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (mode_ == Mode::ReadOnly || readOnlyBecause_) return;
    // The last save of a run: nothing waits for the next frame, so wait longer for a lock.
    busyTimeoutMs_ = kLongBusyTimeoutMs;
    if (db_) sqlite3_busy_timeout(db_.get(), busyTimeoutMs_);
    try {
        Flush();
    } catch (const std::exception& e) {
        Log::Error(std::string_view(e.what()));
    }
}

void SqlitePreferenceStore::CheckAccess() {
    std::error_code error;
    const bool exists = std::filesystem::exists(file_, error);
    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    if (exists) {
        if (const int e = AccessError(file_, R_OK)) {
            throw PreferenceStoreError("Cannot read the saved game " + file_.string() + ": " +
                                           std::strerror(e) +
                                           ". It was left as it is; give this user read and write access to "
                                           "it, or play with another data folder (--data-dir).",
                                       StoreFailure::Permission, "the save file may not be read");
        }
    }
    if (mode_ == Mode::ReadOnly) return;
    // The journal files live beside the store, so its folder must be writable too.
    const int fileError = exists ? AccessError(file_, W_OK) : 0;
    const int folderError = AccessError(folder, W_OK | X_OK);
    if (!fileError && !folderError) return;
    if (!exists) {
        throw PreferenceStoreError("Cannot create the saved game " + file_.string() + ": its folder " +
                                       folder.string() + " may not be written (" +
                                       std::strerror(folderError) + ")",
                                   StoreFailure::ReadOnly, "the save folder may not be written");
    }
    cannotSave_ = fileError ? "the save file is read-only" : "the save folder is read-only";
    readOnlyBecause_ = fileError ? file_.string() + " may not be written (" + std::strerror(fileError) + ")"
                                 : "its folder " + folder.string() + " may not be written (" +
                                       std::strerror(folderError) + ")";
    Log::Error("Preferences: {}; the game runs without saving", *readOnlyBecause_);
}

void SqlitePreferenceStore::Open() {
    CheckAccess();
    std::vector<std::string> skippedKeys;
    std::vector<OversizedRow> oversized;
    auto tryOpen = [&]() -> std::optional<SqliteFailure> {
        values_.Clear();
        skippedKeys.clear();
        oversized.clear();
        const bool readOnly = mode_ == Mode::ReadOnly || readOnlyBecause_.has_value();
        sqlite3* raw = nullptr;
        const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // With no WAL beside it the main file holds every commit: reading it as immutable keeps
        // SQLite from creating the -wal and -shm files that a read-only connection leaves behind.
        std::error_code error;
        const bool immutable = readOnly && !std::filesystem::exists(file_.string() + "-wal", error);
        const std::string name = immutable ? ImmutableUri(file_) : file_.string();
        const int code =
            sqlite3_open_v2(name.c_str(), &raw, immutable ? (flags | SQLITE_OPEN_URI) : flags, nullptr);
        db_.reset(raw);
        if (code != SQLITE_OK) return FailureOf(raw, code);
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kLongBusyTimeoutMs);
        // Read before changing anything, so that a foreign file is moved aside as it was.
        Statement probe;
        if (auto failure =
                Prepare(raw, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", probe)) {
            return failure;
        }
        const int step = sqlite3_step(probe.get());
        if (step != SQLITE_DONE && step != SQLITE_ROW) return FailureOf(raw, step);
        if (step == SQLITE_ROW) {
            if (auto failure = LoadRows(raw, values_, skippedKeys, oversized)) return failure;
        }
        probe.reset();
        if (readOnly) return std::nullopt;
        // WAL keeps a commit atomic across a kill; FULL syncs it before Flush() returns.
        if (auto failure = Exec(raw, "PRAGMA journal_mode = WAL")) return failure;
        if (auto failure = Exec(raw, "PRAGMA synchronous = FULL")) return failure;
        return Exec(raw,
                    "CREATE TABLE IF NOT EXISTS prefs ("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    };

    std::optional<SqliteFailure> failure = tryOpen();
    if (failure && mode_ == Mode::ReadWrite && !readOnlyBecause_ && ShowsUnreadableFile(*failure)) {
        db_.reset();
        MoveAside(failure->message);
        failure = tryOpen();
    }
    if (failure) {
        db_.reset();
        throw ErrorOf("Cannot open the preference store " + file_.string(), *failure);
    }
    if (!oversized.empty()) KeepOversizedAside(oversized, skippedKeys);
    skippedKeys_ = skippedKeys;
    if (db_) sqlite3_busy_timeout(db_.get(), busyTimeoutMs_);
    for (const std::string& key : skippedKeys) {
        Log::Error("Preferences: skipped the unreadable value of \"{}\" in {}", key, file_.string());
    }
}

void SqlitePreferenceStore::KeepOversizedAside(const std::vector<OversizedRow>& rows,
                                               std::vector<std::string>& skippedKeys) {
    for (const OversizedRow& row : rows) {
        Log::Error(
            "Preferences: the value of \"{}\" in {} is {} bytes, more than the {} a value may hold; "
            "not loaded",
            row.key, file_.string(), row.bytes, kMaxValueBytes);
        skippedKeys.push_back(row.key);
    }
    if (mode_ == Mode::ReadOnly || readOnlyBecause_ || !db_) return;
    // The whole file is copied page by page (a copy costs no memory), then the rows are dropped
    // from the store, so that no start loads them again and nothing of them is lost.
    std::filesystem::path target;
    std::error_code error;
    for (int n = 1;; ++n) {
        target = file_.string() + ".oversized-" + std::to_string(n);
        if (!std::filesystem::exists(target, error)) break;
    }
    sqlite3* copy = nullptr;
    bool copied = sqlite3_open(target.c_str(), &copy) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_.get(), "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    sqlite3_close(copy);
    if (!copied) {
        Log::Error("Preferences: cannot copy {} to {}; the oversized values stay in the store, not loaded",
                   file_.string(), target.string());
        return;
    }
    std::string drop = "DELETE FROM prefs WHERE rowid IN (";
    for (std::size_t i = 0; i < rows.size(); ++i) drop += (i ? "," : "") + std::to_string(rows[i].rowid);
    drop += ")";
    if (auto failure = Exec(db_.get(), drop.c_str())) {
        Log::Error("Preferences: cannot drop the oversized values from {}: {}", file_.string(),
                   failure->message);
        return;
    }
    Log::Error("Preferences: kept the store with the oversized values as {}", target.string());
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) {
    const std::string name = file_.string();
    std::filesystem::path target;
    for (int n = 1;; ++n) {
        target = name + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(target, error) &&
            !std::filesystem::exists(target.string() + "-wal", error)) {
            break;
        }
    }
    std::error_code error;
    std::filesystem::rename(file_, target, error);
    if (error) {
        throw PreferenceStoreError("The preference store " + name + " is unreadable (" + reason +
                                   ") and cannot be moved aside: " + error.message());
    }
    // The journal files belong to the old content; a new database must not replay them.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (std::filesystem::exists(name + suffix, error)) {
            std::filesystem::rename(name + suffix, target.string() + suffix, error);
        }
    }
    std::filesystem::remove(name + "-shm", error);
    Log::Error("Preferences: {} is unreadable ({}); moved it to {} and started with an empty store", name,
               reason, target.string());
    movedAsideTo_ = target;
}

void SqlitePreferenceStore::SetValue(std::string_view key, PrefValue value) {
    values_.Set(key, value);
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) { SetValue(key, value); }
void SqlitePreferenceStore::SetFloat(std::string_view key, float value) { SetValue(key, value); }
void SqlitePreferenceStore::SetText(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    // A key that reads as absent is absent from the file too, once the pending changes are in.
    if (!values_.Erase(key)) return;
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::nullopt);
    } else {
        it->second.reset();
    }
}

void SqlitePreferenceStore::DeleteAll() {
    values_.Clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

void SqlitePreferenceStore::Flush() {
    if (!HasPendingWrites()) return;
    if (readOnlyBecause_) {
        throw PreferenceStoreError("Cannot save preferences to " + file_.string() + ": " + *readOnlyBecause_,
                                   StoreFailure::ReadOnly, *cannotSave_);
    }
    if (mode_ == Mode::ReadOnly) {
        throw PreferenceStoreError(
            "The preference store " + file_.string() + " is open read-only; its changes cannot be saved",
            StoreFailure::ReadOnly, "the save file is open read-only");
    }
    sqlite3* db = db_.get();
    auto throwFor = [&](const SqliteFailure& failure) {
        if ((failure.code & 0xff) == SQLITE_BUSY || (failure.code & 0xff) == SQLITE_LOCKED) {
            busyTimeoutMs_ = std::min(busyTimeoutMs_ * 2, std::max(busyTimeoutMs_, kMaxBusyTimeoutMs));
            sqlite3_busy_timeout(db, busyTimeoutMs_);
        }
        throw ErrorOf("Cannot save preferences to " + file_.string(), failure);
    };
    auto fail = [&](const SqliteFailure& failure) {
        Exec(db, "ROLLBACK");
        throwFor(failure);
    };
    if (auto failure = Exec(db, "BEGIN IMMEDIATE")) throwFor(*failure);
    if (pendingDeleteAll_) {
        if (auto failure = Exec(db, "DELETE FROM prefs")) fail(*failure);
    }
    Statement upsert;
    Statement erase;
    if (auto failure =
            Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert)) {
        fail(*failure);
    }
    if (auto failure = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase)) fail(*failure);
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        BindKey(statement, key);
        if (value) BindValue(statement, *value);
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) fail(FailureOf(db, code));
    }
    upsert.reset();
    erase.reset();
    if (auto failure = Exec(db, "COMMIT")) fail(*failure);
    pending_.clear();
    pendingDeleteAll_ = false;
    if (busyTimeoutMs_ != kBusyTimeoutMs && busyTimeoutMs_ != kLongBusyTimeoutMs) {
        busyTimeoutMs_ = kBusyTimeoutMs;
        sqlite3_busy_timeout(db, busyTimeoutMs_);
    }
}

int SqlitePreferenceStore::BusyTimeoutMs() const { return busyTimeoutMs_; }

}  // namespace lw
