/*
 * Turns a JSON list of timed input events into a checked, time-ordered script for a run. Load
 * reads the whole file and parses the text, then hands the document to Parse, which passes each
 * entry to ParseEntry and sorts the result. Checking is strict and stops at the first fault, so a
 * mistake is reported with its entry before the run starts rather than in the middle of it.
 * Gamepad values are checked for shape here but stay JSON until they are queued.
 */
#include "platform/runner/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/input/Gamepad.h"
#include "platform/runner/RunnerOptions.h"

namespace engine {

namespace {

// The kinds of event an entry may hold, besides its time.
constexpr const char* kKinds[] = {"key", "mouseMove", "mouseButton", "gamepad", "touch", "click"};

// Bounds beyond which a value is a mistake in the file rather than something a player does: no
// screen or mouse swipe reaches this many pixels, and no run lasts longer than the runner's longest.
constexpr double kMaximumPixels = 100000.0;
// The message for 't' in ParseEntry spells this limit out as 86400, so the two have to change
// together.
constexpr double kMaximumTime = kMaximumRunSeconds;
constexpr int kMaximumTouchId = 1000;

// A document built in code can hold an infinity or NaN, which JSON text cannot, hence the finite
// test.
bool IsNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Both ends are allowed. The type is tested first because get<double>() throws on a string or an
// object.
bool InRange(const Json& j, double lo, double hi) {
    return IsNumber(j) && j.get<double>() >= lo && j.get<double>() <= hi;
}

// Takes exactly two numbers and leaves `out` alone on failure. Pixels use the default limit;
// gamepad sticks pass 1.0.
bool ReadVector(const Json& j, Vector2& out, double limit = kMaximumPixels) {
    if (!j.is_array() || j.size() != 2 || !InRange(j[0], -limit, limit) || !InRange(j[1], -limit, limit)) return false;
    out = Vector2(j[0].get<float>(), j[1].get<float>());
    return true;
}

// A gamepad that only answers which controls exist and what they hold.
const Gamepad& GamepadLayout() {
    // Built on first use and kept until the program ends, so scripts can be checked with no
    // gamepad connected.
    static const auto layout = std::make_unique<Gamepad>();
    return *layout;
}

// Reads one entry; false with `error` saying what is wrong with it.
bool ParseEntry(const Json& e, ScriptEvent& out, std::string& error) {
    if (!e.is_object()) {
        error = "an event must be an object";
        return false;
    }
    // The time is checked before anything else because each kind of event needs it.
    auto t = e.find("t");
    if (t == e.end() || !InRange(*t, 0.0, kMaximumTime)) {
        error = "'t' must be a number of seconds from 0 to 86400";
        return false;
    }
    out.t = t->get<double>();
    // The whole list is searched even after a match, so that an entry with two kinds is refused:
    // one with "key" and "click" stops at "click" and names both.
    const char* kind = nullptr;
    for (const char* k : kKinds) {
        if (!e.contains(k)) continue;
        if (kind) {
            error = std::string("holds both '") + kind + "' and '" + k + "'; one event per entry";
            return false;
        }
        kind = k;
    }
    // Unknown fields are reported before a missing kind. An entry with "keys" instead of "key"
    // thus gets "unknown field 'keys'", which points at the typo, and not the general list of
    // kinds.
    for (const auto& item : e.items()) {
        const std::string& name = item.key();
        if (name == "t" || name == "down" || std::find_if(std::begin(kKinds), std::end(kKinds), [&name](const char* k) {
                                                 return name == k;
                                             }) != std::end(kKinds))
            continue;
        error = "unknown field '" + name + "'";
        return false;
    }
    if (!kind) {
        error = "needs one of key, mouseMove, mouseButton, gamepad, touch or click";
        return false;
    }
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string k = kind;
    const Json& v = e[k];
    // There is no default for "down": a press without it is an error, not a guess.
    auto readDown = [&]() {
        auto d = e.find("down");
        if (d == e.end() || !d->is_boolean()) {
            error = "'" + k + "' needs 'down': true or false";
            return false;
        }
        out.down = d->get<bool>();
        return true;
    };
    if (k != "key" && k != "mouseButton" && e.contains("down")) {
        error = "'down' belongs to key and mouseButton events only";
        return false;
    }
    if (k == "key") {
        out.kind = ScriptEvent::Kind::Key;
        // KeyFromName is asked only about strings; a number or null takes the same error path as
        // an unknown name.
        auto key = v.is_string() ? Keyboard::KeyFromName(v.get<std::string>()) : std::nullopt;
        if (!key) {
            error = "unknown key " + v.dump();
            return false;
        }
        out.key = *key;
        return readDown();
    }
    if (k == "mouseMove") {
        out.kind = ScriptEvent::Kind::MouseMove;
        if (!ReadVector(v, out.vector)) {
            error = "'mouseMove' must be [dx, dy], pixels from -100000 to 100000";
            return false;
        }
        return true;
    }
    if (k == "mouseButton") {
        out.kind = ScriptEvent::Kind::MouseButton;
        std::string name = v.is_string() ? v.get<std::string>() : "";
        if (name == "left") out.button = MouseButton::Left;
        else if (name == "right") out.button = MouseButton::Right;
        else if (name == "middle") out.button = MouseButton::Middle;
        else {
            error = "'mouseButton' must be \"left\", \"right\" or \"middle\", not " + v.dump();
            return false;
        }
        return readDown();
    }
    if (k == "gamepad") {
        out.kind = ScriptEvent::Kind::Gamepad;
        // An empty object is refused too, since such an event would set no control.
        if (!v.is_object() || v.empty()) {
            error = "'gamepad' must be an object of control names and values";
            return false;
        }
        for (const auto& [name, value] : v.items()) {
            // Names are looked up now, in the layout alone, so a misspelt control fails at load
            // time.
            const InputControl* control = GamepadLayout().FindControl(name);
            if (!control) {
                error = "the gamepad has no control '" + name + "'";
                return false;
            }
            // No control of a gamepad reaches beyond -1 to 1.
            Vector2 unused;
            // The control decides the shape: a stick wants [x, y], another control a number or a
            // boolean. The vector read here is thrown away because only the check matters.
            bool fits = control->isVector() ? ReadVector(value, unused, 1.0) : (InRange(value, -1.0, 1.0) || value.is_boolean());
            if (!fits) {
                error = "gamepad control '" + name + "' wants " +
                        (control->isVector() ? "[x, y], each from -1 to 1" : "a number from -1 to 1 or true/false") +
                        ", not " + value.dump();
                return false;
            }
            // The value is kept as JSON; RunSession::Queue turns it into a vector or a number,
            // relying on the checks above.
            out.controls.emplace_back(name, value);
        }
        return true;
    }
    if (k == "touch") {
        out.kind = ScriptEvent::Kind::Touch;
        if (!v.is_object()) {
            error = "'touch' must be {\"id\": n, \"phase\": ..., \"pos\": [x, y]}";
            return false;
        }
        auto id = v.find("id");
        // The integer test refuses 5.0 as well as 5.5, because the JSON library stores both as
        // floating point.
        if (id == v.end() || !id->is_number_integer() || !InRange(*id, 0, kMaximumTouchId)) {
            error = "'touch' needs an integer 'id' from 0 to 1000";
            return false;
        }
        out.touchId = id->get<int>();
        auto phase = v.find("phase");
        std::string p = phase != v.end() && phase->is_string() ? phase->get<std::string>() : "";
        if (p == "began") out.phase = TouchPhase::Began;
        else if (p == "moved") out.phase = TouchPhase::Moved;
        else if (p == "ended") out.phase = TouchPhase::Ended;
        else if (p == "canceled") out.phase = TouchPhase::Canceled;
        else {
            error = "touch 'phase' must be \"began\", \"moved\", \"ended\" or \"canceled\"";
            return false;
        }
        auto pos = v.find("pos");
        if (pos == v.end() || !ReadVector(*pos, out.vector)) {
            error = "'touch' needs 'pos': [x, y] in pixels, each from -100000 to 100000";
            return false;
        }
        return true;
    }
    // The other five kinds have returned by now, so this is a click. Whether the object exists can
    // only be known once the scene runs; RunSession::Queue looks it up then.
    out.kind = ScriptEvent::Kind::Click;
    if (!v.is_string() || v.get<std::string>().empty()) {
        error = "'click' must name a UI object";
        return false;
    }
    out.object = v.get<std::string>();
    return true;
}

}  // namespace

// On failure `out` is left without events, even if earlier entries were good, so a half-read
// script cannot be played.
bool InputScript::Parse(const Json& doc, const std::string& source, InputScript& out, std::string& error) {
    out.events.clear();
    if (!doc.is_array()) {
        error = "input file " + source + ": must be a JSON array of events";
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        ScriptEvent event;
        // Taken before the sort, so messages keep naming the place in the file.
        event.entry = static_cast<int>(i);
        std::string why;
        if (!ParseEntry(doc[i], event, why)) {
            error = "input file " + source + ": entry " + std::to_string(i) + " " + doc[i].dump() + ": " + why;
            out.events.clear();
            return false;
        }
        out.events.push_back(std::move(event));
    }
    // RunSession walks the list once from front to back and needs it in time order. The sort must
    // be stable: a press and a release at the same time have to stay in file order. Times 2, 0.5,
    // 0.5 come out as entries 1, 2, 0.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return true;
}

// Failures found before Parse is called leave `out` as it was; Parse clears it.
bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    const std::string source = "input file " + path + ": ";
    std::error_code ec;
    // Tested apart because some systems let a folder be opened as a stream and fail only at the
    // read. An error of the test itself counts as "not a folder", and the open below then reports
    // the problem.
    if (std::filesystem::is_directory(path, ec)) {
        error = source + "is a folder, not a file";
        return false;
    }
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = source + "cannot be read";
            return false;
        }
        // A failed read can come out as an exception of the stream buffer or as a bad stream.
        try {
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            // Turns the exception into the bad state, so both forms of failure meet in one check.
            in.setstate(std::ios::badbit);
        }
        if (in.bad()) {
            error = source + "cannot be read";
            return false;
        }
    }
    // Counts the entries of the top array as they begin, so that a fault the parser finds can name one.
    int entry = -1;
    // Depth 1 is inside the top array. In [{"t": 0}, {"t": 1e400}] the count goes from -1 to 0 and
    // then 1 as the objects open, while their fields lie deeper and do not count. Returning true
    // keeps the parsed value.
    auto track = [&entry](int depth, Json::parse_event_t event, Json&) {
        if (depth == 1 && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start ||
                           event == Json::parse_event_t::value))
            ++entry;
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text, track);
    } catch (const Json::parse_error& e) {
        // This handler has to come before the next one, since parse_error derives from
        // Json::exception.
        error = source + "not valid JSON (" + e.what() + ")";
        return false;
    } catch (const Json::exception& e) {
        // A number beyond what a double holds, e.g. 1e400.
        error = source + (entry >= 0 ? "entry " + std::to_string(entry) + ": " : "") + "a number is out of range (" +
                e.what() + ")";
        return false;
    }
    // Parse gets the bare path because it puts "input file" in front of its messages itself.
    return Parse(doc, path, out, error);
}

bool InputScript::HasTouches() const {
    return std::any_of(events.begin(), events.end(), [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Touch; });
}

}  // namespace engine
