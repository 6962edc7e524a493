// Dead Line: the game executable and its headless runner.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace {

struct Arguments {
    bool headless = false;
    int scene = 0;
    int seed = -1;
    std::string store;
    float seconds = -1.0f;
    int frames = -1;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: deadline [--headless] [--scene N] [--store FILE] [--seed N] (--seconds S | --frames N)\n");
}

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "deadline: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* name, auto& out) {
            const char* v = value(name);
            if (!v) return false;
            char* end = nullptr;
            double d = std::strtod(v, &end);
            if (*v == '\0' || *end != '\0') {
                std::fprintf(stderr, "deadline: %s wants a number, not '%s'\n", name, v);
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(d);
            return true;
        };
        if (arg == "--headless") a.headless = true;
        else if (arg == "--scene") { if (!number("--scene", a.scene)) return false; }
        else if (arg == "--seed") { if (!number("--seed", a.seed)) return false; }
        else if (arg == "--seconds") { if (!number("--seconds", a.seconds)) return false; }
        else if (arg == "--frames") { if (!number("--frames", a.frames)) return false; }
        else if (arg == "--store") {
            const char* v = value("--store");
            if (!v) return false;
            a.store = v;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "deadline: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 1;
    }
    if (!args.headless) {
        std::fprintf(stderr, "Dead Line: this build has no window yet; running the engine headless for 5 seconds.\n");
        if (args.seconds < 0 && args.frames < 0) args.seconds = 5.0f;
    }
    if (args.seconds < 0 && args.frames < 0) {
        std::fprintf(stderr, "deadline: --headless needs --seconds S or --frames N\n");
        return 1;
    }
    engine::EngineOptions options;
    options.headless = true;
    options.seed = args.seed;
    options.storePath = args.store;
    engine::Engine engine(options);
    if (!engine.Start(args.scene)) return 1;
    if (args.frames >= 0) engine.StepFrames(args.frames);
    else engine.StepSeconds(args.seconds);
    engine::Debug::Log("Dead Line ran " + std::to_string(engine::Time::frameCount()) + " frames of scene " +
                       std::to_string(engine::SceneManager::GetActiveScene().buildIndex));
    return 0;
}
