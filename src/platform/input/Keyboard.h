#pragma once

#include <optional>
#include <string_view>

#include "platform/input/InputDevice.h"

namespace engine {

// Keys as binding paths name them ("<Keyboard>/leftShift").
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

// A keyboard: one button control per key.
class Keyboard : public InputDevice {
public:
    Keyboard();

    // The keyboard used or connected last, or null.
    static Keyboard* current();

    // The control of a key.
    InputControl& key(Key k) const { return *_keys[static_cast<int>(k)]; }
    // Queues a key going down or up for the next update.
    void QueueKey(Key k, bool down) { key(k).QueueValue(down ? 1.0f : 0.0f); }

    // The key with this binding name ("w", "digit1", "leftCtrl"; case-insensitive).
    static std::optional<Key> KeyFromName(std::string_view name);
    // The binding name of a key.
    static std::string_view KeyName(Key k);

private:
    InputControl* _keys[static_cast<int>(Key::Count)] = {};
};

}  // namespace engine
