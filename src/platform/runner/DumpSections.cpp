/*
 * Builds a JSON snapshot of the running game from fixed entries and from sections that other code
 * registers by name. BuildRunDump writes the built-in values first, then runs the registered
 * sections, and collects the log at the end. Sections live in one map ordered by name, which also
 * fixes the order they run in.
 */
#include "platform/runner/DumpSections.h"

#include <map>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/runner/UiPointer.h"
#include "platform/ui/EventSystem.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {

namespace {

// "player" and "ui" are left out, so a section may take either name and its result replaces the
// built-in value.
constexpr const char* kReserved[] = {"frame", "time", "scene", "store", "selected", "log"};

std::map<std::string, DumpSection>& Sections() {
    static std::map<std::string, DumpSection> sections;
    return sections;
}

bool IsReserved(const std::string& name) {
    for (const char* r : kReserved)
        if (name == r) return true;
    return false;
}

Json StoreJson() {
    Json store = Json::object();
    for (const std::string& key : PlayerPrefs::Keys()) {
        auto value = PlayerPrefs::GetValue(key);
        if (!value) continue;
        // The visitor stores the value under its own type, so a number stays a number in the JSON.
        std::visit([&](const auto& v) { store[key] = v; }, *value);
    }
    return store;
}

Json LogJson() {
    Json log = Json::array();
    for (const LogLine& line : Debug::Lines()) {
        const char* prefix = line.type == LogType::Error ? "error: " : (line.type == LogType::Warning ? "warning: " : "");
        log.push_back(prefix + line.message);
    }
    return log;
}

}  // namespace

void RegisterDumpSection(std::string name, DumpSection section) {
    // A reserved name would overwrite a built-in entry, so it is refused with a logged error, as
    // is an empty section.
    if (IsReserved(name) || !section) {
        Debug::LogError("RegisterDumpSection: '" + name + "' is not a section name that can be registered");
        return;
    }
    // Registering a name again replaces the earlier section.
    Sections()[std::move(name)] = std::move(section);
}

void UnregisterDumpSection(const std::string& name) { Sections().erase(name); }

Json BuildRunDump() {
    Json dump = Json::object();
    dump["frame"] = Time::frameCount();
    dump["time"] = Time::time();
    dump["scene"] = SceneManager::GetActiveScene().buildIndex;
    dump["store"] = StoreJson();
    // Stays an empty object unless a section named "player" fills it.
    dump["player"] = Json::object();
    dump["ui"] = UiPointer::Labels();
    // The widget a keyboard or gamepad works, by object name.
    const EventSystem* events = EventSystem::current();
    const GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // The key is present even when nothing is selected, with null as its value.
    dump["selected"] = selected ? Json(selected->name()) : Json(nullptr);
    for (const auto& [name, section] : Sections()) {
        // A section that throws a standard exception gets null as its value and an error in the
        // log, and the remaining sections still run.
        try {
            dump[name] = section();
        } catch (const std::exception& e) {
            Debug::LogError("dump section '" + name + "' failed: " + e.what());
            dump[name] = nullptr;
        }
    }
    // Last, so lines logged by the sections are in it.
    dump["log"] = LogJson();
    return dump;
}

}  // namespace engine
