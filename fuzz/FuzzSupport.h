#pragma once

// Shared pieces of the fuzz targets. Every target reads one input in LLVMFuzzerTestOneInput;
// with libFuzzer it runs under clang's sanitizers, in the normal build ReplayMain feeds it the
// saved corpus and crash files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A folder of this process under the system temp folder, removed when the process ends.
// Targets write nowhere else.
const std::filesystem::path& TempDir();

// An asset folder in TempDir that mirrors the shipped one through links: scenes/ starts empty,
// templates/ and resources/Dialogs/ are real folders of links, so a target can add a file of
// its own next to the shipped ones.
const std::filesystem::path& AssetMirror();

// Writes `text` to `file` (folders made as needed).
void WriteFile(const std::filesystem::path& file, std::string_view text);

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Puts the entries of a JSON object into the running store as the game would have saved
// them: whole numbers as integers, other numbers as floats, booleans as 1 or 0, strings as
// strings. False when the text is not a JSON object.
bool FillStore(std::string_view json);

// A headless engine for one input: quiet log, a store in memory, an empty scene 0, and the
// asset folder given (the shipped one when empty). Everything is torn down at the end.
class Session {
public:
    explicit Session(const std::filesystem::path& assetRoot = {}, bool touchscreen = false);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Engine& engine() { return *_engine; }
    void Step(int frames) { _engine->StepFrames(frames); }

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace fuzz
