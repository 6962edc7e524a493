#pragma once

#include <filesystem>
#include <string>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The game's persistent key-value store: integers, floats and strings under text keys.
// Reads come from memory. A key holds one type; reading it as another gives the default.
// Set* and Delete* change memory only; Save makes every change durable (Close saves too).
// File: Open(path), else $DEADLINE_STORE, else $XDG_DATA_HOME/deadline/store.db, else
// ~/.local/share/deadline/store.db, opened on first use. Main thread only.
class PlayerPrefs {
public:
    // Stores an integer under the key.
    static void SetInt(std::string_view key, int value);
    // The integer under the key, or defaultValue when missing or of another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores a float under the key.
    static void SetFloat(std::string_view key, float value);
    // The float under the key, or defaultValue when missing or of another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Stores a string under the key.
    static void SetString(std::string_view key, std::string_view value);
    // The string under the key, or defaultValue when missing or of another type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Every key in the store, sorted.
    static std::vector<std::string> Keys();
    // The value under the key with its type (int, float or string), or nothing when missing.
    static std::optional<std::variant<int, float, std::string>> GetValue(std::string_view key);
    // True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    // Removes the key and its value.
    static void DeleteKey(std::string_view key);
    // Removes every key.
    static void DeleteAll();
    // Writes every change to the file; true once it is durable (false for a store in memory).
    static bool Save();

    // Uses this file from now on (the previous store is saved and closed); true when it is usable.
    static bool Open(const std::filesystem::path& file);
    // Saves and closes the store; the engine calls it at shutdown. A later use opens it again.
    static void Close();
    // Drops the store without saving and forgets Open's file; from now on the store opens on
    // $DEADLINE_STORE or in memory, never on the user's own file.
    static void ResetForTests();

    // The file used when nobody called Open and $DEADLINE_STORE is unset; empty without a home.
    static std::filesystem::path DefaultPath();
    // The file in use; empty for a store in memory.
    static std::filesystem::path file();
    // True when values go to a file.
    static bool IsPersistent();
};

}  // namespace engine
