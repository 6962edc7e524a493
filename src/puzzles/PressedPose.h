#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/render/SkinnedMeshRenderer.h"

// A button's pressed look for a renderer whose first blend shape means "pressed" (the buttons
// set it to 100 and back to 0): the cap follows the weight, sinking by `pressedOffset` at 100.
class PressedPose : public engine::Behaviour {
public:
    engine::Ref<engine::SkinnedMeshRenderer> buttonRenderer;   // whose first blend shape is read; none: the one on this object
    engine::Ref<engine::Transform> cap;                        // what moves; none: this object
    engine::Vector3 pressedOffset{0.0f, 0.0f, 0.03f};          // local move of the cap when fully pressed, units

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("buttonRenderer", buttonRenderer)("cap", cap)("pressedOffset", pressedOffset);
    }
    static void Methods(engine::MethodTable<PressedPose>& m) {
        m("Press", &PressedPose::Press)("Release", &PressedPose::Release);
    }

    void Awake() override;
    void LateUpdate() override;

    // Sets the blend shape to 100 (pressed) or 0 (up); the cap follows on the next frame's end.
    void Press();
    void Release();
    // How far down the cap is, 0..1.
    float Pressed() const;

private:
    engine::Vector3 _restPosition;
};
