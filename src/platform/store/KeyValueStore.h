#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed values kept in one SQLite table (key, type, value) and mirrored in memory for reads.
// Writes change memory only; Save commits every change since the last Save in one fully synced
// transaction. A file that cannot be used leaves a store in memory, so the game always goes on.
class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens the file (creating its folders) and loads every value; a corrupt file, or a database
    // that is not a store of ours, is moved aside and replaced; an unwritable one keeps what could
    // be read in memory (as does ":memory:", empty). True when backed by the file.
    bool Open(const std::filesystem::path& file);
    // Starts an empty store that lives in memory only.
    void OpenInMemory();
    // Writes every change since the last Save; true once they are durable on disk.
    bool Save();
    // Saves, then closes.
    void Close();
    // Closes without saving: changes since the last Save are dropped.
    void Discard();

    // The value under the key, or null when there is none.
    const Value* Find(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // Stores a value under the key, replacing any value of any type.
    void Set(std::string_view key, Value value);
    // Removes the key and its value.
    void Delete(std::string_view key);
    // Removes every key.
    void DeleteAll();

    bool IsOpen() const { return _open; }
    // True when values go to a file (false for a store in memory).
    bool IsPersistent() const { return _db != nullptr; }
    // The file in use, or the one that could not be used; empty for a store opened in memory.
    const std::filesystem::path& file() const { return _file; }
    size_t Count() const { return _values.size(); }
    bool HasUnsavedChanges() const { return _clearAll || !_dirty.empty(); }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    enum class Outcome {
        Ok,          // ours, loaded and writable
        Corrupt,     // damaged: kept aside and replaced
        Foreign,     // a sound database that is not a store of ours: kept aside and replaced
        Unwritable,  // cannot be written; whatever could be read is in `loaded`
    };

    // Opens the file, checks it and loads its values; Ok leaves a connection ready to write.
    Outcome Connect(const std::filesystem::path& file, ValueMap& loaded, std::string& reason);
    // Checks the open connection's file and loads its rows; `failedWith` gets SQLite's code of a failed step.
    Outcome Inspect(ValueMap& loaded, std::string& reason, int& failedWith);
    // Reads the file through a read-only connection; Unwritable with `loaded` filled when it could.
    Outcome InspectReadOnly(const std::filesystem::path& file, ValueMap& loaded, std::string& reason);
    Outcome LoadRows(ValueMap& loaded, std::string& reason, int& failedWith);
    int Commit();
    bool Recover(const std::string& reason);
    void CloseConnection();

    // Run-time state.
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _open = false;
    ValueMap _values;
    std::set<std::string, std::less<>> _dirty;  // keys changed (set or deleted) since the last Save
    bool _clearAll = false;                     // DeleteAll since the last Save
    bool _saveErrorLogged = false;              // one log line per run of failing saves
    std::string _lastError;                     // SQLite's message for the last failed commit
};

}  // namespace engine
