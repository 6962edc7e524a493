/*
 * Gives each key a named button control and translates between keys and names in both directions.
 * A key's enum value is its index in the name table, and the constructor and both lookups rely on
 * that.
 */
#include "platform/input/Keyboard.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/input/InputSystem.h"

namespace engine {

namespace {
// Keep this in the order of Key: Key::Digit0 is 26, and entry 26 is "digit0". A missing name still
// compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9",
    "space", "enter", "escape", "tab", "backspace",
    "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
    "upArrow", "downArrow", "leftArrow", "rightArrow",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
}  // namespace

Keyboard::Keyboard() : InputDevice(InputDeviceType::Keyboard) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        _keys[i] = &AddControl(std::string(kKeyNames[i]), InputControlType::Button);
}

Keyboard* Keyboard::current() { return static_cast<Keyboard*>(InputSystem::current(InputDeviceType::Keyboard)); }

std::optional<Key> Keyboard::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        const std::string_view k = kKeyNames[i];
        // Comparing sizes first keeps std::equal from reading past the end of a shorter name.
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view Keyboard::KeyName(Key k) {
    const auto i = static_cast<size_t>(k);
    // Key::Count and values outside the enum give an empty view.
    return i < kKeyNames.size() ? kKeyNames[i] : std::string_view();
}

}  // namespace engine
