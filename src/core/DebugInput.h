#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

// The hidden debug toggle: taps in the screen's quarters spell a code that flips debug mode
// and shows or hides the debug panel.
class DebugInput : public engine::Behaviour {
public:
    // The tap code, found anywhere in the digits entered.
    static constexpr const char* kCode = "3443131";

    // Digits entered so far.
    std::string _codeString;
    // The panel holding the debug buttons; visible only in debug mode.
    engine::Ref<engine::GameObject> debugPanel;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("_codeString", _codeString)("debugPanel", debugPanel);
    }

    void Start() override;
    void Update() override;

    // Adds the digit of a tap at `position` (pixels, y up): 1 upper left, 2 upper right, 3 lower
    // left, 4 lower right, nothing on a mid line; on the code, flips debug mode.
    void Tap(engine::Vector2 position);

    // The digit of a position against the screen's half width and height ("" on a mid line).
    static std::string QuadrantDigit(engine::Vector2 position, float halfWidth, float halfHeight);

private:
    void ShowPanel(bool visible);
};
