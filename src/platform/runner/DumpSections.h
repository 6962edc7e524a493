#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// A part of the state dump of a run (--dump): a name and a function that reads it at the end.
using DumpSection = std::function<Json()>;

// Adds (or replaces) a dump section. The game fills "player" this way; the function is called
// when the dump is written, so it should find its objects then (FindObjectOfType), not capture
// them. The names frame, time, scene, store and log are the runner's own and cannot be taken.
void RegisterDumpSection(std::string name, DumpSection section);
// Removes a dump section.
void UnregisterDumpSection(const std::string& name);
// The state of the running engine: frame, time, scene, store, player, ui, log and every registered
// section. A section that throws is written as null with one log line.
Json BuildRunDump();

}  // namespace engine

namespace app {
using engine::RegisterDumpSection;
}  // namespace app
