// Command lines of the game executable: the input is one argument a line. Only the parsing
// runs; a run would touch the files the arguments name.

#include "FuzzSupport.h"
#include "platform/runner/RunnerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string_view text = fuzz::Text(data, size);
    while (!text.empty()) {
        size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    engine::RunnerArguments parsed = engine::ParseRunnerArguments(args);
    if (parsed.ok()) {
        engine::RunnerFrameCount(parsed.options, 1.0f / 60.0f);
        engine::RunnerFrameCount(parsed.options, 0.02f);
    }
    return 0;
}
