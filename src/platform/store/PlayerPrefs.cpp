/*
 * Gives the whole program one shared key-value store behind static calls. Reads and writes go
 * through Store, which opens the store on first use and picks its place at that moment. The chosen
 * file and the test flag outlive a Close, so the next use decides again from them. Nothing here
 * takes a lock.
 */
#include "platform/store/PlayerPrefs.h"

#include <cstdlib>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/store/KeyValueStore.h"

namespace engine {

namespace {

struct PrefsState {
    KeyValueStore store;
    std::optional<std::filesystem::path> chosen;  // the file given to Open
    bool testMode = false;                         // never fall back to the user's own file
};

// A function-local static is built on the first call, so settings can be read even while other
// globals are still being constructed.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// An empty variable counts as unset, so the caller moves on to its next choice.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The first match wins. testMode is tested before DefaultPath is asked, which keeps a test run off
// the user's own file. Open's result is not checked here, because a file that cannot be used still
// leaves a store in memory.
KeyValueStore& Store() {
    PrefsState& s = State();
    if (s.store.IsOpen()) return s.store;
    if (s.chosen) {
        s.store.Open(*s.chosen);
    } else if (const char* env = Env("DEADLINE_STORE")) {
        s.store.Open(env);
    } else if (s.testMode) {
        s.store.OpenInMemory();
    } else if (std::filesystem::path path = PlayerPrefs::DefaultPath(); !path.empty()) {
        s.store.Open(path);
    } else {
        Debug::LogError("PlayerPrefs: no data folder (HOME is not set); settings will not be kept after this run");
        s.store.OpenInMemory();
    }
    return s.store;
}

// std::get_if yields null for another type, so a missing key and a wrong type both end in the
// caller's default: GetInt on a key holding 1.5f gives the default, not 1. The pointer leads into
// the store, so callers copy the value at once.
template <class T>
const T* Get(std::string_view key) {
    const KeyValueStore::Value* v = Store().Find(key);
    return v ? std::get_if<T>(v) : nullptr;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::vector<std::string> PlayerPrefs::Keys() { return Store().Keys(); }

std::optional<std::variant<int, float, std::string>> PlayerPrefs::GetValue(std::string_view key) {
    const KeyValueStore::Value* v = Store().Find(key);
    if (!v) return std::nullopt;
    return *v;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

bool PlayerPrefs::Save() { return Store().Save(); }

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    PrefsState& s = State();
    if (s.store.IsOpen()) s.store.Close();
    // Kept even when opening fails, so a use after Close tries this file again instead of the
    // default one.
    s.chosen = file;
    return s.store.Open(file);
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    if (s.store.IsOpen()) s.store.Close();
}

void PlayerPrefs::ResetForTests() {
    PrefsState& s = State();
    s.store.Discard();
    s.chosen.reset();
    s.testMode = true;
}

std::filesystem::path PlayerPrefs::DefaultPath() {
    std::filesystem::path base;
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = Env("HOME"))
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return base / "deadline" / "store.db";
}

std::filesystem::path PlayerPrefs::file() {
    KeyValueStore& store = Store();
    // The store also names a file that could not be used, so the path is passed on only when a
    // connection backs it.
    return store.IsPersistent() ? store.file() : std::filesystem::path();
}

bool PlayerPrefs::IsPersistent() { return Store().IsPersistent(); }

}  // namespace engine
