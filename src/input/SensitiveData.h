#pragma once

#include "platform/core/Fields.h"

namespace Vesk::Input {

// Look sensitivity and camera smoothing, one record per scene shared by reference.
class SensitiveData {
public:
    static constexpr float MaxSensitivity = 10.0f;
    static constexpr float MaxRotateSpeedSmooth = 50.0f;

    float Sensitivity() const { return _sensitivity; }
    float RotateSpeedSmoothVertical() const { return _rotateSpeedSmoothVertical; }
    float RotateSpeedSmoothHorizontal() const { return _rotateSpeedSmoothHorizontal; }
    // Each setter throws std::out_of_range("Value out of range") outside 0..max and keeps the value.
    void SetSensitivity(float value);
    void SetRotateSpeedSmoothVertical(float value);
    void SetRotateSpeedSmoothHorizontal(float value);
    // A field-by-field copy.
    SensitiveData CopySensitiveData() const { return *this; }

    void Fields(engine::FieldVisitor& v) {
        v("Sensitivity", _sensitivity)("RotateSpeedSmoothVertical", _rotateSpeedSmoothVertical)(
            "RotateSpeedSmoothHorizontal", _rotateSpeedSmoothHorizontal);
    }

private:
    float _sensitivity = 1.0f;                    // look sensitivity, 0..10
    float _rotateSpeedSmoothVertical = 10.0f;     // camera pitch smoothing, 0..50
    float _rotateSpeedSmoothHorizontal = 10.0f;   // body yaw smoothing, 0..50
};

}  // namespace Vesk::Input
