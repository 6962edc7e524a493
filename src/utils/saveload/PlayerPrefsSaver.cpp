/*
 * Maps each kind of value onto the store's integer, float and text slots, and checks both slot and
 * content on the way back. A bool shares the integer slot, a vector becomes text, and a record
 * arrives here already as JSON text. LoadValue returns false for a missing or damaged entry, which
 * makes ISaver::Load skip its callback, while an unsupported type throws.
 */
#include "utils/saveload/PlayerPrefsSaver.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace Vesk::Utils::SaveLoad {

namespace {

using engine::PlayerPrefs;
using StoredValue = std::variant<int, float, std::string>;

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float, such as -1.1754944e-38, fits well within 32 characters, so the
    // conversion cannot run out of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "1.5x" parses as 1.5 but stops at the x and is refused.
    // "inf" and "nan" do pass, which is why LoadValue tests for finite numbers afterwards.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

void PlayerPrefsSaver::SaveValue(std::string_view localKey, const Value& value) {
    std::string key = GetKey(localKey);
    switch (value.kind) {
        case Kind::Int: PlayerPrefs::SetInt(key, value.i); break;
        case Kind::Float: PlayerPrefs::SetFloat(key, value.f); break;
        case Kind::String: PlayerPrefs::SetString(key, value.text); break;
        case Kind::Bool: PlayerPrefs::SetInt(key, value.b ? 1 : 0); break;
        // The vector (1.5, -2) is stored as "1.5:-2".
        case Kind::Vector2: PlayerPrefs::SetString(key, FloatText(value.v.x) + ":" + FloatText(value.v.y)); break;
        case Kind::Serializable: PlayerPrefs::SetString(key, value.text); break;
        case Kind::Unsupported:
            // Thrown before any write or flush, so the store is left as it was.
            throw std::invalid_argument("Unsupported data type for PlayerPrefs save: " + value.typeName);
    }
    PlayerPrefs::Save();
}

bool PlayerPrefsSaver::LoadValue(std::string_view localKey, Value& value) {
    std::string key = GetKey(localKey);
    std::optional<StoredValue> stored = PlayerPrefs::GetValue(key);
    // This comes before the kind check, so loading an unsupported type throws only when the key
    // exists.
    if (!stored) return false;
    if (value.kind == Kind::Unsupported)
        throw std::invalid_argument("Unsupported data type for PlayerPrefs load: " + value.typeName);

    // A damaged entry must not take the rest of the settings with it: it is reported and the
    // caller keeps its current value.
    auto refuse = [&](const std::string& what) {
        engine::Debug::LogError("Saved settings under '" + key + "' " + what + "; the current value stays");
        return false;
    };
    const char* slot = value.kind == Kind::Int || value.kind == Kind::Bool ? "integer"
                       : value.kind == Kind::Float                         ? "float"
                                                                           : "text";
    const bool slotMatches = value.kind == Kind::Int || value.kind == Kind::Bool ? std::holds_alternative<int>(*stored)
                             : value.kind == Kind::Float ? std::holds_alternative<float>(*stored)
                                                         : std::holds_alternative<std::string>(*stored);
    // Must precede the switch: std::get throws on a variant holding another type.
    if (!slotMatches) return refuse(std::string("hold no ") + slot);

    switch (value.kind) {
        case Kind::Int: value.i = std::get<int>(*stored); return true;
        case Kind::Bool: value.b = std::get<int>(*stored) != 0; return true;
        case Kind::Float:
            value.f = std::get<float>(*stored);
            // value.f is already overwritten here, but it belongs to ISaver::Load's local Value,
            // so refusing leaves the caller's setting alone.
            if (!std::isfinite(value.f)) return refuse("are not a finite number: '" + FloatText(value.f) + "'");
            return true;
        case Kind::String:
        case Kind::Serializable: value.text = std::get<std::string>(*stored); return true;
        case Kind::Vector2: {
            const std::string& text = std::get<std::string>(*stored);
            size_t colon = text.find(':');
            std::string_view all(text);
            // The split is at the first colon, so "1:2:3" leaves "2:3" for y, which ParseFloat
            // refuses, as it does an empty half.
            if (colon == std::string::npos || !ParseFloat(all.substr(0, colon), value.v.x) ||
                !ParseFloat(all.substr(colon + 1), value.v.y))
                return refuse("are not a 2D vector: '" + text + "'");
            if (!std::isfinite(value.v.x) || !std::isfinite(value.v.y))
                return refuse("are not a finite 2D vector: '" + text + "'");
            return true;
        }
        case Kind::Unsupported: break;
    }
    return false;
}

}  // namespace Vesk::Utils::SaveLoad
