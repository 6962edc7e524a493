#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/Debug.h"

namespace engine {

namespace {

#define PREFS_COLUMNS "(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs " PREFS_COLUMNS;
// How SQLite keeps that statement in its schema; every store the game wrote has exactly this.
constexpr const char* kTableSql = "CREATE TABLE prefs " PREFS_COLUMNS;
#undef PREFS_COLUMNS
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelect = "SELECT key, type, value FROM prefs";

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

bool IsCorruption(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // the file is a database, but its table is not ours to use
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
            return true;
        default:
            return false;
    }
}

std::string Quoted(const std::filesystem::path& p) {
    std::string quoted(1, '\'');
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

// Errors that say the file or its folder refuses writing, as opposed to a bad file.
bool CannotWrite(int rc) { return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN; }

// The file as an SQLite URI, so that query parameters can be added.
std::string FileUri(const std::filesystem::path& p) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : p.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path r = p;
    r += std::string(suffix);
    return r;
}

// Runs one statement that returns no rows we need (pragmas return one row; it is skipped).
int Exec(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Renames the file (and its journals) to <file>.corrupt-<n> with the first free n.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (std::filesystem::exists(candidate, ec) || std::filesystem::exists(WithSuffix(candidate, "-wal"), ec))
            continue;
        std::filesystem::rename(file, candidate, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        // The journals belong to the bad file: keep them with it so a fresh store starts clean.
        for (const char* journal : {"-wal", "-journal"}) {
            std::filesystem::path from = WithSuffix(file, journal);
            if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, WithSuffix(candidate, journal), ec);
        }
        std::filesystem::remove(WithSuffix(file, "-shm"), ec);
        aside = candidate;
        return true;
    }
    error = "too many corrupt copies";
    return false;
}

bool ReadValue(sqlite3_stmt* stmt, KeyValueStore::Value& out) {
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (!type) return false;
    std::string_view t(type);
    int kind = sqlite3_column_type(stmt, 2);
    if (t == kTypeInt) {
        if (kind != SQLITE_INTEGER) return false;
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (t == kTypeFloat) {
        // SQLite keeps NaN as NULL.
        if (kind == SQLITE_NULL) out = std::numeric_limits<float>::quiet_NaN();
        else if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) out = static_cast<float>(sqlite3_column_double(stmt, 2));
        else return false;
        return true;
    }
    if (t == kTypeString) {
        if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return false;
        const void* data = kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, 2))
                                               : sqlite3_column_blob(stmt, 2);
        int size = sqlite3_column_bytes(stmt, 2);
        out = std::string(static_cast<const char*>(data ? data : ""), static_cast<size_t>(size));
        return true;
    }
    return false;
}

}  // namespace

KeyValueStore::~KeyValueStore() { Discard(); }

bool KeyValueStore::Open(const std::filesystem::path& file) {
    Discard();
    _open = true;
    // SQLite would make these a private temporary database; say plainly that nothing is kept.
    if (file == ":memory:") return false;
    if (file.empty()) {
        Debug::LogError("PlayerPrefs: no store file given; settings will not be kept after this run");
        return false;
    }
    _file = file;
    ValueMap loaded;
    std::string reason;
    Outcome outcome = Connect(file, loaded, reason);
    if (outcome == Outcome::Ok) {
        _values = std::move(loaded);
        return true;
    }
    if (outcome == Outcome::Corrupt || outcome == Outcome::Foreign) {
        // A file that is not ours may matter to someone: it is renamed, never changed or deleted.
        const std::string what = "PlayerPrefs: store file " + Quoted(file) +
                                 (outcome == Outcome::Corrupt ? " is corrupt (" : " is not a store of this game (") +
                                 reason + ")";
        std::filesystem::path aside;
        std::string error;
        ValueMap fresh;
        std::string freshReason;
        if (!MoveAside(file, aside, error)) {
            Debug::LogError(what + " and could not be moved aside (" + error +
                            "); settings will not be kept after this run");
            return false;
        }
        if (Connect(file, fresh, freshReason) != Outcome::Ok) {
            Debug::LogError(what + "; kept it as " + Quoted(aside) + ", but a fresh store could not be made (" +
                            freshReason + "); settings will not be kept after this run");
            return false;
        }
        Debug::LogError(what + "; kept it as " + Quoted(aside) + " and started a fresh store");
        return true;
    }
    // Values read from a read-only file stay readable for this run.
    _values = std::move(loaded);
    Debug::LogError("PlayerPrefs: cannot write store file " + Quoted(file) + " (" + reason +
                    "); settings will not be kept after this run");
    return false;
}

void KeyValueStore::OpenInMemory() {
    Discard();
    _open = true;
}

KeyValueStore::Outcome KeyValueStore::Connect(const std::filesystem::path& file, ValueMap& loaded,
                                              std::string& reason) {
    std::error_code ec;
    std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            reason = "cannot create folder " + Quoted(folder) + ": " + ec.message();
            return Outcome::Unwritable;
        }
    }

    int rc = sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        CloseConnection();
        return IsCorruption(rc) ? Outcome::Corrupt : Outcome::Unwritable;
    }
    // SQLite falls back to reading when the file itself is read-only.
    bool writable = sqlite3_db_readonly(_db, "main") == 0;

    int failedWith = SQLITE_OK;
    Outcome outcome = Inspect(loaded, reason, failedWith);
    if (outcome == Outcome::Unwritable && CannotWrite(failedWith)) {
        // A read-only folder refuses the files SQLite keeps beside the store (WAL needs its
        // -shm file), so nothing can be read the usual way; a read-only look at the file can.
        CloseConnection();
        std::string readReason;
        Outcome read = InspectReadOnly(file, loaded, readReason);
        if (read != Outcome::Unwritable) reason = readReason;  // a bad file, found by reading it
        return read;
    }
    if (outcome != Outcome::Ok) {
        CloseConnection();
        return outcome;
    }

    if (!writable) {
        reason = "the file is read-only";
        CloseConnection();
        return Outcome::Unwritable;
    }

    auto fail = [&](int code) {
        reason = sqlite3_errmsg(_db);
        CloseConnection();
        return IsCorruption(code) ? Outcome::Corrupt : Outcome::Unwritable;
    };
    // The file is ours: closing may fold the WAL into it again.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL with FULL sync: a commit is one append and one sync, and it is durable on return.
    // A file system without WAL support keeps the rollback journal, which is just as safe.
    rc = Exec(_db, "PRAGMA journal_mode=WAL");
    if (rc != SQLITE_OK && IsCorruption(rc)) return fail(rc);
    rc = Exec(_db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Exec(_db, kCreateTable);
    if (rc != SQLITE_OK) return fail(rc);

    if (sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) != SQLITE_OK) return fail(sqlite3_errcode(_db));
    if (sqlite3_prepare_v2(_db, kDelete, -1, &_delete, nullptr) != SQLITE_OK) return fail(sqlite3_errcode(_db));
    return Outcome::Ok;
}

KeyValueStore::Outcome KeyValueStore::Inspect(ValueMap& loaded, std::string& reason, int& failedWith) {
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 2000);
    // Until the file has passed the checks nothing is written to it, not even by closing.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code) {
        reason = sqlite3_errmsg(_db);
        failedWith = code;
        return IsCorruption(code) ? Outcome::Corrupt : Outcome::Unwritable;
    };

    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return Outcome::Corrupt;
    }

    // Our table exactly as we create it, and nothing of anyone else's: a database of another
    // program, or a table of the same name laid out otherwise, is not a store we wrote.
    sqlite3_stmt* schema = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT type, name, sql FROM sqlite_master", -1, &schema, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    bool hasTable = false;
    std::string foreign;
    while (foreign.empty() && (rc = sqlite3_step(schema)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(schema, column);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        std::string type = text(0), name = text(1), sql = text(2);
        if (type == "table" && name == "prefs") {
            if (sql == kTableSql) hasTable = true;
            else foreign = "its table prefs is laid out differently";
        } else if (name.rfind("sqlite_", 0) != 0) {  // SQLite's own indexes and statistics
            foreign = "it holds the " + type + " '" + name + "'";
        }
    }
    sqlite3_finalize(schema);
    if (!foreign.empty()) {
        reason = foreign;
        return Outcome::Foreign;
    }
    if (rc != SQLITE_DONE) return fail(rc);

    if (hasTable) {
        Outcome outcome = LoadRows(loaded, reason, failedWith);
        if (outcome != Outcome::Ok) return outcome;
    }
    return Outcome::Ok;
}

KeyValueStore::Outcome KeyValueStore::InspectReadOnly(const std::filesystem::path& file, ValueMap& loaded,
                                                      std::string& reason) {
    // "mode=ro" still reads the WAL when its -shm file exists; "immutable" reads the file alone
    // (changes left in a WAL by a crash are then missed, but the rest is there).
    Outcome outcome = Outcome::Unwritable;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        loaded.clear();
        std::string uri = FileUri(file) + query;
        int rc = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            CloseConnection();
            continue;
        }
        int failedWith = SQLITE_OK;
        outcome = Inspect(loaded, reason, failedWith);
        CloseConnection();
        if (outcome == Outcome::Ok) {
            reason.clear();
            return Outcome::Unwritable;
        }
        if (outcome != Outcome::Unwritable) return outcome;
    }
    loaded.clear();
    return outcome;
}

KeyValueStore::Outcome KeyValueStore::LoadRows(ValueMap& loaded, std::string& reason, int& failedWith) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, kSelect, -1, &select, nullptr);
    int skipped = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const void* keyData = sqlite3_column_blob(select, 0);
            int keySize = sqlite3_column_bytes(select, 0);
            Value value;
            if (sqlite3_column_type(select, 0) == SQLITE_NULL || !ReadValue(select, value)) {
                ++skipped;
                continue;
            }
            loaded.insert_or_assign(std::string(static_cast<const char*>(keyData ? keyData : ""),
                                                static_cast<size_t>(keySize)),
                                    std::move(value));
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(_db);
        failedWith = rc;
        loaded.clear();
        return IsCorruption(rc) ? Outcome::Corrupt : Outcome::Unwritable;
    }
    // A few bad rows do not cost the player the rest of the store.
    if (skipped > 0)
        Debug::LogError("PlayerPrefs: store file " + Quoted(_file) + ": skipped " + std::to_string(skipped) +
                        (skipped == 1 ? " unreadable entry" : " unreadable entries"));
    return Outcome::Ok;
}

bool KeyValueStore::Save() {
    if (!_db) return false;
    if (!HasUnsavedChanges()) return true;
    int rc = Commit();
    if (rc != SQLITE_OK && IsCorruption(rc)) {
        // The file went bad under us; memory holds every value, so write them all to a fresh file.
        if (!Recover(_lastError)) return false;
        rc = Commit();
    }
    if (rc != SQLITE_OK) {
        if (!_saveErrorLogged)
            Debug::LogError("PlayerPrefs: could not save store file " + Quoted(_file) + " (" + _lastError +
                            "); the next save tries again");
        _saveErrorLogged = true;
        return false;
    }
    _dirty.clear();
    _clearAll = false;
    _saveErrorLogged = false;
    return true;
}

int KeyValueStore::Commit() {
    int rc = Exec(_db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && _clearAll) rc = Exec(_db, "DELETE FROM prefs");
    for (auto it = _dirty.begin(); rc == SQLITE_OK && it != _dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = _values.find(key);
        sqlite3_stmt* stmt = found == _values.end() ? _delete : _upsert;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != _values.end()) {
            const Value& v = found->second;
            if (const int* i = std::get_if<int>(&v)) {
                sqlite3_bind_text(stmt, 2, kTypeInt, -1, SQLITE_STATIC);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(stmt, 2, kTypeFloat, -1, SQLITE_STATIC);
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 2, kTypeString, -1, SQLITE_STATIC);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(stmt);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) rc = Exec(_db, "COMMIT");
    if (rc != SQLITE_OK) {
        _lastError = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK");
    }
    return rc;
}

bool KeyValueStore::Recover(const std::string& reason) {
    CloseConnection();
    std::filesystem::path aside;
    std::string error;
    ValueMap ignored;
    std::string freshReason;
    if (!MoveAside(_file, aside, error)) {
        Debug::LogError("PlayerPrefs: store file " + Quoted(_file) + " became corrupt (" + reason +
                        ") and could not be moved aside (" + error + "); settings will not be kept after this run");
        return false;
    }
    if (Connect(_file, ignored, freshReason) != Outcome::Ok) {
        Debug::LogError("PlayerPrefs: store file " + Quoted(_file) + " became corrupt (" + reason + "); kept it as " +
                        Quoted(aside) + ", but a fresh store could not be made (" + freshReason +
                        "); settings will not be kept after this run");
        return false;
    }
    Debug::LogError("PlayerPrefs: store file " + Quoted(_file) + " became corrupt (" + reason + "); kept it as " +
                    Quoted(aside) + " and wrote every value to a fresh store");
    _clearAll = true;
    for (const auto& [key, value] : _values) _dirty.insert(key);
    return true;
}

void KeyValueStore::Close() {
    Save();
    Discard();
}

void KeyValueStore::Discard() {
    CloseConnection();
    _open = false;
    _file.clear();
    _values.clear();
    _dirty.clear();
    _clearAll = false;
    _saveErrorLogged = false;
}

void KeyValueStore::CloseConnection() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = nullptr;
    _delete = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) _values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    if (_db && _dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void KeyValueStore::Delete(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
    // Marked even when absent from memory: the file may hold an unreadable row under the key.
    if (_db && _dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    _dirty.clear();
    if (_db) _clearAll = true;
}

}  // namespace engine
