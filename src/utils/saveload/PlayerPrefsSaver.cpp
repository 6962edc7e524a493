#include "utils/saveload/PlayerPrefsSaver.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace Vesk::Utils::SaveLoad {

namespace {

using engine::PlayerPrefs;

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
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
        case Kind::Vector2: PlayerPrefs::SetString(key, FloatText(value.v.x) + ":" + FloatText(value.v.y)); break;
        case Kind::Serializable: PlayerPrefs::SetString(key, value.text); break;
        case Kind::Unsupported:
            throw std::invalid_argument("Unsupported data type for PlayerPrefs save: " + value.typeName);
    }
    PlayerPrefs::Save();
}

bool PlayerPrefsSaver::LoadValue(std::string_view localKey, Value& value) {
    std::string key = GetKey(localKey);
    if (!PlayerPrefs::HasKey(key)) return false;
    switch (value.kind) {
        case Kind::Int: value.i = PlayerPrefs::GetInt(key); return true;
        case Kind::Float: value.f = PlayerPrefs::GetFloat(key); return true;
        case Kind::String: value.text = PlayerPrefs::GetString(key); return true;
        case Kind::Bool: value.b = PlayerPrefs::GetInt(key) != 0; return true;
        case Kind::Vector2: {
            std::string text = PlayerPrefs::GetString(key);
            size_t colon = text.find(':');
            std::string_view all(text);
            if (colon != std::string::npos && ParseFloat(all.substr(0, colon), value.v.x) &&
                ParseFloat(all.substr(colon + 1), value.v.y))
                return true;
            // A damaged entry must not take the rest of the settings with it.
            engine::Debug::LogError("Saved settings under '" + key + "' are not a 2D vector: '" + text +
                                    "'; the current value stays");
            return false;
        }
        case Kind::Serializable: value.text = PlayerPrefs::GetString(key); return true;
        case Kind::Unsupported:
            throw std::invalid_argument("Unsupported data type for PlayerPrefs load: " + value.typeName);
    }
    return false;
}

}  // namespace Vesk::Utils::SaveLoad
