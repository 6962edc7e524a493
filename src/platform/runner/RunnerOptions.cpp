#include "platform/runner/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

const char* RunnerUsage() {
    return "usage: deadline [--scene N] [--scene-file FILE] [--store FILE] [--seed N] [--assets DIR]\n"
           "                [--width W] [--height H] [--touchscreen] [--input FILE]\n"
           "                [--seconds S | --frames N] [--dump FILE] [--screenshot FILE.png]\n"
           "       deadline --headless [options above] (--seconds S | --frames N)\n"
           "  --headless      no window or audio; fixed frame time of 1/60 s\n"
           "  --scene-file F  play the scene file F (as scene N) instead of the build's scene\n"
           "  --input FILE    JSON array of timed input events\n"
           "  --dump FILE     write the state at the end as JSON\n"
           "  --screenshot F  render in a window and save the last frame as PNG\n";
}

RunnerArguments ParseRunnerArguments(const std::vector<std::string>& args) {
    RunnerArguments r;
    RunnerOptions& o = r.options;
    bool secondsGiven = false, framesGiven = false;
    for (size_t i = 0; i < args.size() && r.ok(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto integer = [&](int& out, int minimum) {
            std::string text;
            if (!value(text)) return;
            if (!ParseInt(text, out) || out < minimum)
                r.error = arg + " wants a whole number of at least " + std::to_string(minimum) + ", not '" + text + "'";
        };
        if (arg == "--headless") o.headless = true;
        else if (arg == "--touchscreen") o.touchscreen = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--scene") integer(o.scene, 0);
        else if (arg == "--seed") integer(o.seed, 0);
        else if (arg == "--frames") { integer(o.frames, 0); framesGiven = true; }
        else if (arg == "--width") { integer(o.width, 1); o.sizeGiven = true; }
        else if (arg == "--height") { integer(o.height, 1); o.sizeGiven = true; }
        else if (arg == "--seconds") {
            std::string text;
            if (!value(text)) break;
            if (!ParseFloat(text, o.seconds) || o.seconds < 0.0f)
                r.error = "--seconds wants a number of seconds of at least 0, not '" + text + "'";
            secondsGiven = true;
        }
        else if (arg == "--store") value(o.store);
        else if (arg == "--scene-file") value(o.sceneFile);
        else if (arg == "--input") value(o.inputFile);
        else if (arg == "--dump") value(o.dumpFile);
        else if (arg == "--assets") value(o.assets);
        else if (arg == "--screenshot") value(o.screenshot);
        else r.error = "unknown argument '" + arg + "'";
    }
    if (!r.ok() || o.help) return r;
    if (secondsGiven && framesGiven) r.error = "give either --seconds or --frames, not both";
    else if (o.headless && !secondsGiven && !framesGiven) r.error = "--headless needs --seconds S or --frames N";
    else if (o.headless && !o.screenshot.empty()) r.error = "--screenshot renders in a window; it cannot go with --headless";
    return r;
}

int RunnerFrameCount(const RunnerOptions& options, float frameTime) {
    if (options.frames >= 0) return options.frames;
    if (options.seconds >= 0.0f) return static_cast<int>(std::lround(static_cast<double>(options.seconds) / frameTime));
    return -1;
}

}  // namespace engine
