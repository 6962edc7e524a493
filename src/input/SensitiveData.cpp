/*
 * Range-checked setters for sensitivity and smoothing, which differ only in field and maximum.
 */
#include "input/SensitiveData.h"

#include <stdexcept>

namespace Vesk::Input {

namespace {

void SetInRange(float& field, float value, float max) {
    // The negated test also rejects NaN, which fails both comparisons. For sensitivity, 0 and 10
    // pass while 10.5 throws before the field is touched.
    if (!(value >= 0.0f && value <= max)) throw std::out_of_range("Value out of range");
    field = value;
}

}  // namespace

void SensitiveData::SetSensitivity(float value) { SetInRange(_sensitivity, value, MaxSensitivity); }
void SensitiveData::SetRotateSpeedSmoothVertical(float value) {
    SetInRange(_rotateSpeedSmoothVertical, value, MaxRotateSpeedSmooth);
}
void SensitiveData::SetRotateSpeedSmoothHorizontal(float value) {
    SetInRange(_rotateSpeedSmoothHorizontal, value, MaxRotateSpeedSmooth);
}

}  // namespace Vesk::Input
