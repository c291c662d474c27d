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

// A save during play never waits for another process's write lock (the frame would wait with
// it): it fails at once and the game tries again on a later frame. Opening the store (before the
// game runs) and the last save (at the end) wait for it.
constexpr int kBusyTimeoutMs = 0;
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

// Copies the message into a string, so the result stays valid when a later call or closing the
// connection changes SQLite's own text. A null db falls back to the general text for the code.
SqliteFailure FailureOf(sqlite3* db, int code) {
    const int callErrno = errno;  // SQLite does not keep every system error (a write past the size limit)
    int systemErrno = db ? sqlite3_system_errno(db) : 0;
    // Masking with 0xff leaves the primary code of an extended one: 778 (SQLITE_IOERR_WRITE) gives
    // 10 (SQLITE_IOERR). For other codes errno may be left over from an unrelated call, so it is
    // not used.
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

// Failures of a file that opened well and has since been damaged (a bad page): no later save
// into it can work.
bool ShowsDamagedFile(const SqliteFailure& failure) {
    const int code = failure.code & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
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
    // Codes such as SQLITE_IOERR and SQLITE_CANTOPEN say too little on their own, so the system
    // error decides the kind here.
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
    // No error-text pointer is passed, so there is nothing to free; FailureOf reads the text from
    // the connection.
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return FailureOf(db, code);
    return std::nullopt;
}

std::optional<SqliteFailure> Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Ownership passes before the check; on failure SQLite leaves raw null and the holder ends up
    // empty.
    statement.reset(raw);
    if (code != SQLITE_OK) return FailureOf(db, code);
    return std::nullopt;
}

// Copies the bytes because SQLite's pointer is valid only until the statement moves on. The
// explicit size keeps embedded zero bytes, and a null pointer, as for NULL or a zero-length blob,
// gives an empty string.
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
        // A plain char may be negative, which std::isalnum does not accept and which would give a
        // wrong index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            // A space (0x20) becomes %20 and a question mark (0x3F) becomes %3F, so a '?' in the
            // path cannot start the query part.
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

// Journal and pragmas of a connection that writes: WAL keeps a commit atomic across a kill; FULL
// syncs it before a flush returns.
// `wal`: WAL, else a rollback journal (see SqlitePreferenceStore::Journal).
std::optional<SqliteFailure> PrepareForWrites(sqlite3* db, bool wal) {
    if (auto failure = Exec(db, wal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE"))
        return failure;
    if (auto failure = Exec(db, "PRAGMA synchronous = FULL")) return failure;
    return Exec(db,
                "CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay unchanged
// until the statement has run. Flush() binds keys that live in pending_, which it leaves alone
// until after the commit.
void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Parameter 2 gets the kind that ReadRowValue later checks against the stored type. Widening a
// float to double is exact, so the same number comes back on loading; text is bound without a
// copy, as in BindKey.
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

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Mode mode, Journal journal)
    : file_(std::move(file)), mode_(mode), journal_(journal), busyTimeoutMs_(kBusyTimeoutMs) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Such a store cannot save, so changes still pending are dropped here without an error.
    if (mode_ == Mode::ReadOnly || readOnlyBecause_) return;
    // The last save of a run: nothing waits for the next frame, so wait longer for a lock.
    busyTimeoutMs_ = kLongBusyTimeoutMs;
    if (db_) sqlite3_busy_timeout(db_.get(), busyTimeoutMs_);
    // An exception leaving a destructor would end the program, so a failed last save is only
    // logged.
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
    // A bare file name has an empty parent path, which access(2) would report as missing; "."
    // names the current folder.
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
    // Inspection needs no write access, and a file that does not exist is left for Open() to
    // report.
    if (mode_ == Mode::ReadOnly) return;
    // The journal files live beside the store, so its folder must be writable too.
    const int fileError = exists ? AccessError(file_, W_OK) : 0;
    // Creating entries in a folder takes search permission (X_OK) as well as write permission.
    const int folderError = AccessError(folder, W_OK | X_OK);
    if (!fileError && !folderError) return;
    // Without a file there are no values to load, so this is an error; an existing file goes on to
    // be opened read-only.
    if (!exists) {
        throw PreferenceStoreError("Cannot create the saved game " + file_.string() + ": its folder " +
                                       folder.string() + " may not be written (" +
                                       std::strerror(folderError) + ")",
                                   StoreFailure::ReadOnly, "the save folder may not be written");
    }
    // cannotSave_ and readOnlyBecause_ are set together: Flush() tests only the second and then
    // reads both. When file and folder both refuse writing, the file is the one named.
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
        return PrepareForWrites(raw, journal_ == Journal::Wal);
    };

    std::optional<SqliteFailure> failure = tryOpen();
    if (failure && mode_ == Mode::ReadWrite && !readOnlyBecause_ && ShowsUnreadableFile(*failure)) {
        db_.reset();
        MoveAside(failure->message, "started with an empty store");
        failure = tryOpen();
    }
    if (failure && mode_ == Mode::ReadWrite && !readOnlyBecause_ &&
        Classify(*failure).first == StoreFailure::Full) {
        // No room to open it for writing (its journal): the saved game may still be read, and is
        // played without saving, as a read-only file is.
        db_.reset();
        cannotSave_ = Classify(*failure).second;
        readOnlyBecause_ = "there is no room to write (" + failure->message + ")";
        readOnlyFailure_ = StoreFailure::Full;
        // The attempt may have left an empty journal; without it the file is read as it stands.
        std::error_code error;
        const std::string wal = file_.string() + "-wal";
        if (std::filesystem::exists(wal, error) && std::filesystem::file_size(wal, error) == 0 && !error) {
            std::filesystem::remove(wal, error);
            std::filesystem::remove(file_.string() + "-shm", error);
        }
        Log::Error("Preferences: {} cannot be opened for writing: {}; the game runs without saving",
                   file_.string(), *readOnlyBecause_);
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

void SqlitePreferenceStore::MoveAside(const std::string& reason, const char* then) {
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
    Log::Error("Preferences: {} is unreadable ({}); moved it to {} and {}", name, reason, target.string(),
               then);
    movedAsideTo_ = target;
}

void SqlitePreferenceStore::StartAfresh(bool damaged, const std::string& why) {
    db_.reset();
    std::error_code error;
    if (damaged) {
        MoveAside(why, "wrote the game in memory to a new file");
        afreshNotice_ = "the save file was damaged; it was kept as " + movedAsideTo_->filename().string() +
                        " and a new one was written";
    } else {
        const std::filesystem::path folder = file_.parent_path();
        const bool folderGone = !folder.empty() && !std::filesystem::is_directory(folder, error);
        error.clear();
        if (folderGone && !std::filesystem::create_directories(folder, error) && !error)
            error = std::make_error_code(std::errc::not_a_directory);
        if (error) {
            throw PreferenceStoreError("Cannot save preferences to " + file_.string() +
                                           ": the file was removed and its folder cannot be made again (" +
                                           error.message() + ")",
                                       StoreFailure::Other, "the save folder was removed");
        }
        // The journal files of a removed file must not be replayed into the new one. (A file that is
        // there is the one an earlier attempt made: it is written over.)
        if (!std::filesystem::exists(file_, error)) {
            for (const char* suffix : {"-wal", "-shm", "-journal"})
                std::filesystem::remove(file_.string() + suffix, error);
        }
        if (!afreshNotice_) {
            afreshNotice_ = folderGone
                                ? "the save folder was removed; it was made again and the game saved there"
                                : "the save file was removed; a new one was written";
        }
        Log::Error("Preferences: {} is gone ({}); writing a new one from the game in memory", file_.string(),
                   why);
    }
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    std::optional<SqliteFailure> failure;
    if (code != SQLITE_OK) {
        failure = FailureOf(raw, code);
    } else {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, busyTimeoutMs_);
        failure = PrepareForWrites(raw, journal_ == Journal::Wal);
    }
    if (failure) {
        db_.reset();
        throw ErrorOf("Cannot write a new preference store " + file_.string(), *failure);
    }
    // Everything the game holds goes into the new file.
    pendingDeleteAll_ = true;
    pending_.clear();
    values_.ForEachKey(
        [this](const std::string& key, PrefKind) { pending_.emplace(key, *values_.Find(key)); });
}

void SqlitePreferenceStore::SetValue(std::string_view key, PrefValue value) {
    // values_ gets a copy because the value itself is moved into pending_ below.
    values_.Set(key, value);
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        // Each key has one entry holding its latest state: setting 1 and then 2 before a save
        // writes only 2.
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
        // An empty optional marks a deletion and replaces a set that was still waiting.
        it->second.reset();
    }
}

void SqlitePreferenceStore::DeleteAll() {
    values_.Clear();
    // Earlier changes are pointless once every row goes; changes made after this call collect anew
    // and are applied after the deletion.
    pending_.clear();
    pendingDeleteAll_ = true;
}

namespace {

// Every pending change in one transaction; the failure, rolled back, when it did not commit.
std::optional<SqliteFailure> CommitChanges(
    sqlite3* db, bool deleteAll,
    const std::map<std::string, std::optional<PrefValue>, std::less<>>& pending) {
    if (auto failure = Exec(db, "BEGIN IMMEDIATE")) return failure;
    auto fail = [db](SqliteFailure failure) {
        Exec(db, "ROLLBACK");
        return std::optional<SqliteFailure>(std::move(failure));
    };
    if (deleteAll) {
        if (auto failure = Exec(db, "DELETE FROM prefs")) return fail(*failure);
    }
    Statement upsert;
    Statement erase;
    if (auto failure =
            Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", upsert))
        return fail(*failure);
    if (auto failure = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase)) return fail(*failure);
    for (const auto& [key, value] : pending) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        BindKey(statement, key);
        if (value) BindValue(statement, *value);
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) return fail(FailureOf(db, code));
    }
    upsert.reset();
    erase.reset();
    if (auto failure = Exec(db, "COMMIT")) return fail(*failure);
    return std::nullopt;
}

}  // namespace

void SqlitePreferenceStore::Flush() {
    if (!HasPendingWrites()) return;
    if (readOnlyBecause_) {
        throw PreferenceStoreError("Cannot save preferences to " + file_.string() + ": " + *readOnlyBecause_,
                                   readOnlyFailure_, *cannotSave_);
    }
    if (mode_ == Mode::ReadOnly) {
        throw PreferenceStoreError(
            "The preference store " + file_.string() + " is open read-only; its changes cannot be saved",
            StoreFailure::ReadOnly, "the save file is open read-only");
    }
    // A file removed under the open connection takes every commit with it.
    std::error_code error;
    if (!db_ || !std::filesystem::exists(file_, error)) StartAfresh(false, "removed while the game ran");
    std::optional<SqliteFailure> failure = CommitChanges(db_.get(), pendingDeleteAll_, pending_);
    if (failure && ShowsDamagedFile(*failure)) {
        StartAfresh(true, failure->message);
        failure = CommitChanges(db_.get(), pendingDeleteAll_, pending_);
    }
    if (failure) throw ErrorOf("Cannot save preferences to " + file_.string(), *failure);
    pending_.clear();
    pendingDeleteAll_ = false;
    if (afreshNotice_) {
        notice_ = std::move(afreshNotice_);
        afreshNotice_.reset();
    }
}

std::optional<std::string> SqlitePreferenceStore::TakeNotice() {
    std::optional<std::string> notice = std::move(notice_);
    notice_.reset();
    return notice;
}

int SqlitePreferenceStore::BusyTimeoutMs() const { return busyTimeoutMs_; }

}  // namespace lw
