/*
 * Turns command-line arguments into checked options for a run and works out how many frames it
 * lasts. ParseRunnerArguments reads the arguments from left to right and stops at the first error,
 * then checks the combinations that only the whole line can show. It leaves its verdict in the
 * result's error text and prints nothing itself. RunnerFrameCount serves both that check and
 * RunSession, so the two agree on the length of a run.
 */
#include "platform/runner/RunnerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// The number must fill the whole text: "12x", " 12" and "+12" fail, and so does a value too large
// for an int. `out` may already hold 12 after "12x", so it counts only when the result is true.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Takes forms such as "1e3". from_chars also reads "inf" and "nan", which the last test turns
// away.
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Accepts any mix of case, such as "shot.PNG". A name that is nothing but ".png" is refused,
// because something must stand before the extension.
bool EndsWithPng(const std::string& name) {
    constexpr std::string_view png = ".png";
    if (name.size() <= png.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for the negative values a
    // plain char can have.
    return std::equal(png.begin(), png.end(), name.end() - static_cast<std::ptrdiff_t>(png.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The usage text names these limits.
static_assert(kMaximumRunSeconds == 86400.0 && kMaximumRunFrames == 5184000);

}  // namespace

// The assertion above guards only the run limits. The event kinds, the pixel bound and the touch
// id range are checked in InputScript.cpp, so a change there has to be repeated in this text by
// hand.
const char* RunnerUsage() {
    return R"(usage: deadline [options]                                        play in a window
       deadline --headless (--seconds S | --frames N) [options]  run without window or sound

  --scene N         scene to start in: 0 the main menu, 1 to 15 the levels (chapter 1 is 1-5,
                    chapter 2 is 6-10, chapter 3 is 11-15); default 0
  --seconds S       stop after S seconds of game time, 0 to 86400 (24 h)
  --frames N        stop after N frames, 0 to 5184000 (24 h at 60 frames a second)
  --headless        no window and no sound, at a fixed frame time of 1/60 s; needs --seconds
                    or --frames
  --screenshot F    render at a fixed frame time of 1/60 s (for 1 s unless --seconds or --frames
                    says otherwise, at least one frame) and save the last frame to F, a .png file
  --store FILE      key-value store file of the progress and options; default: the player's own
                    store, or one in memory for --headless and --screenshot runs
  --seed N          random seed, 0 or more; default: from the clock
  --touchscreen     add a touchscreen (a headless run has none otherwise); needed by touch events
  --width W         screen width in pixels; default 1280
  --height H        screen height in pixels; default 720
  --assets DIR      asset folder with scenes/, templates/ and resources/; default: the build's own
  --scene-file F    play the scene file F (as scene N) instead of the build's scene; its
                    templates still come from the asset folder
  --input FILE      play the timed events of a JSON file (below)
  --dump FILE       write the state at the end as JSON: frame, time, scene, store, player, ui, log
  --help            show this text (also -h)

Input file: a JSON array of events, each queued in the first frame whose game clock reaches
"t" seconds (0 to 86400), e.g. [{"t": 0.5, "key": "w", "down": true}]. Each event holds one of:
  "key": NAME, "down": true|false
        a to z, digit0 to digit9, space, enter, escape, tab, backspace, leftShift, rightShift,
        leftCtrl, rightCtrl, leftAlt, rightAlt, upArrow, downArrow, leftArrow, rightArrow, f1 to f12
  "mouseMove": [dx, dy]    pixels, up is positive, at most 100000 each way
  "mouseButton": "left"|"right"|"middle", "down": true|false
  "gamepad": {CONTROL: VALUE, ...}    connects a gamepad on first use
        leftStick, rightStick, dpad: [x, y], each -1 to 1
        leftTrigger, rightTrigger: 0 to 1
        buttonSouth (A), buttonEast (B), buttonWest (X), buttonNorth (Y), leftShoulder,
        rightShoulder, start, select, leftStickPress, rightStickPress: true|false
  "touch": {"id": 0 to 1000, "phase": "began"|"moved"|"ended"|"canceled", "pos": [x, y]}
  "click": NAME            press and release the mouse on the centre of the named UI object,
                           e.g. "Chapter1Button" in the main menu
Screen positions are pixels from the bottom left, y up, at most 100000 each way.
)";
}

// The loop condition tests ok(), so the first error is the one reported and later arguments are
// not read.
RunnerArguments ParseRunnerArguments(const std::vector<std::string>& args) {
    RunnerArguments r;
    RunnerOptions& o = r.options;
    // Remember that an option was given, whatever its value, for the checks after the loop.
    bool secondsGiven = false, framesGiven = false;
    for (size_t i = 0; i < args.size() && r.ok(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves the index past it, so the loop does not
        // read the value as an option. It does not look at what the text says: the -1 in "--scene
        // -1" arrives here and is refused by the range check of `integer`.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // The upper limit and its reason appear in the message only when the caller set one. A
        // refused number may already be in `out`, but the error makes the result unusable anyway.
        auto integer = [&](int& out, int minimum, int maximum = INT_MAX, const char* why = "") {
            std::string text;
            if (!value(text)) return;
            if (!ParseInt(text, out) || out < minimum || out > maximum)
                r.error = arg + " wants a whole number of at least " + std::to_string(minimum) +
                          (maximum < INT_MAX ? " and at most " + std::to_string(maximum) + why : "") + ", not '" +
                          text + "'";
        };
        if (arg == "--headless") o.headless = true;
        else if (arg == "--touchscreen") o.touchscreen = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--scene") integer(o.scene, 0);
        else if (arg == "--seed") integer(o.seed, 0);
        else if (arg == "--frames") {
            integer(o.frames, 0, kMaximumRunFrames, " (24 h at 60 frames a second)");
            framesGiven = true;
        }
        else if (arg == "--width") { integer(o.width, 1); o.sizeGiven = true; }
        else if (arg == "--height") { integer(o.height, 1); o.sizeGiven = true; }
        else if (arg == "--seconds") {
            std::string text;
            // Leaves the argument loop; value has already set the error.
            if (!value(text)) break;
            double seconds = 0.0;
            // The range is checked in double, before the value is narrowed to the float that the
            // options hold.
            if (!ParseDouble(text, seconds) || seconds < 0.0 || seconds > kMaximumRunSeconds)
                r.error = "--seconds wants a number of seconds from 0 to 86400 (24 h), not '" + text + "'";
            else o.seconds = static_cast<float>(seconds);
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
    // Help returns before the checks on combinations, so "--headless --help" works without
    // --seconds or --frames.
    if (!r.ok() || o.help) return r;
    // The first rule that is broken gives the message. The frame check for a screenshot runs only
    // when a length was given, since RunnerFrameCount may otherwise answer -1 for "no limit". With
    // --seconds 0.005 the run is 0.3 frames long, which rounds to 0 and is refused; 0.02 gives 1.2
    // and so one frame.
    if (secondsGiven && framesGiven) r.error = "give either --seconds or --frames, not both";
    else if (o.headless && !secondsGiven && !framesGiven) r.error = "--headless needs --seconds S or --frames N";
    else if (o.headless && !o.screenshot.empty()) r.error = "--screenshot renders in a window; it cannot go with --headless";
    else if (!o.screenshot.empty() && !EndsWithPng(o.screenshot))
        r.error = "--screenshot writes a PNG image; name a .png file, not '" + o.screenshot + "'";
    else if (!o.screenshot.empty() && (secondsGiven || framesGiven) && RunnerFrameCount(o, kRunnerFrameTime) < 1)
        r.error = "--screenshot needs at least one frame to render (--frames 1 or --seconds 0.02)";
    return r;
}

// A frame count goes before seconds, and a negative value of either counts as not given.
int RunnerFrameCount(const RunnerOptions& options, float frameTime) {
    if (options.frames >= 0) return options.frames;
    if (options.seconds >= 0.0f && frameTime > 0.0f) {
        // Rounded because 1/60 is not exact in a float: 0.5 s divided by it gives slightly less
        // than 30, which cutting off would make 29 frames.
        const double frames = std::round(static_cast<double>(options.seconds) / frameTime);
        // Converting a double too large for an int is undefined, so the count stops at INT_MAX.
        return frames < static_cast<double>(INT_MAX) ? static_cast<int>(frames) : INT_MAX;
    }
    // No length was given; RunSession::finished then waits for the game to quit.
    return -1;
}

}  // namespace engine
