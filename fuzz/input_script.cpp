// Input scripts of the headless runner: the input is a --input file. A good one is played
// over the first frames of a run of the menu.

#include "FuzzSupport.h"
#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/runner/InputScript.h"
#include "platform/runner/RunSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::TempDir() / "input.json";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::InputScript script;
    std::string error;
    if (!engine::InputScript::Load(file.string(), script, error)) return 0;
    engine::RunnerOptions options;
    options.headless = true;
    options.scene = 0;
    options.seed = 1;
    options.store = ":memory:";
    options.inputFile = file.string();
    options.frames = 90;
    options.touchscreen = script.HasTouches();
    engine::Debug::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    // The menu's remote configuration then has no address: no network.
    ::unsetenv("DEADLINE_REMOTE_CONFIG_URL");
    engine::RunSession run;
    options.headless = true;
    if (run.Begin(options, error)) {
        while (!run.finished()) run.Step(1.0f / 60.0f);
        run.End();
    }
    engine::Debug::ClearLines();
    return 0;
}
