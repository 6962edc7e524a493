// Dead Line: the game executable. Opens a window and plays, or runs headless for tests and tools.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runner/RunSession.h"
#include "platform/runner/RunnerOptions.h"
#ifdef DEADLINE_HAS_SDL
#include "platform/sdl/SdlApp.h"
#endif

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program's own name, so the parser sees arguments only.
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::RunnerArguments parsed = engine::ParseRunnerArguments(args);
    // A parse error wins over help: the options are read only once parsing succeeded. Exit code 1
    // means bad arguments, while 2 below means a windowed run was asked of a build without SDL.
    if (!parsed.ok()) {
        std::fprintf(stderr, "deadline: %s (see deadline --help)\n", parsed.error.c_str());
        return 1;
    }
    const engine::RunnerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(engine::RunnerUsage(), stdout);
        return 0;
    }
    if (options.headless) return engine::RunHeadless(options);
#ifdef DEADLINE_HAS_SDL
    return engine::RunWindowed(options);
#else
    std::fprintf(stderr, "deadline: this build has no window; run it with --headless (see --help)\n");
    return 2;
#endif
}
