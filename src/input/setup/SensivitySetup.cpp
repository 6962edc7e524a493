/*
 * Links three sliders to a shared sensitivity record and to stored values. At start the record is
 * shown on the sliders, stored values are laid over them, and the result is copied back into the
 * record; after that each slider change goes to the record and then to the store. The sliders sit
 * in the middle: Save reads them, and loaded values pass through them to be limited. The record is
 * held by plain pointer, so it must outlive its use here.
 */
#include "input/setup/SensivitySetup.h"

namespace Vesk {

using Input::SensitiveData;

namespace {

void Show(engine::Slider* slider, float max, float value) {
    if (!slider) return;
    // The maximum goes first because the slider limits values to its range. On a slider whose
    // maximum was 1, setting 8 first would leave it at 1 even after the maximum was raised.
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
}

}  // namespace

void SensivitySetup::Initialize(SensitiveData& sensitiveData) {
    _sensitiveData = &sensitiveData;
    _saver = std::make_unique<Utils::SaveLoad::PlayerPrefsSaver>("SensivitySetup");
    Show(sensivitySlider.get(), SensitiveData::MaxSensitivity, sensitiveData.Sensitivity());
    Show(cameraSpeedSmoothHorizontalSlider.get(), SensitiveData::MaxRotateSpeedSmooth,
         sensitiveData.RotateSpeedSmoothHorizontal());
    Show(cameraSpeedSmoothVerticalSlider.get(), SensitiveData::MaxRotateSpeedSmooth,
         sensitiveData.RotateSpeedSmoothVertical());
    // Comes after the Show calls, since stored values are limited against the maxima set there,
    // and before the listeners, so starting up does not run the change handlers.
    Load();
    if (engine::Slider* s = sensivitySlider.get()) s->onValueChanged += engine::Bind(this, &SensivitySetup::ChangeSensivity);
    if (engine::Slider* s = cameraSpeedSmoothHorizontalSlider.get())
        s->onValueChanged += engine::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothHorizontal);
    if (engine::Slider* s = cameraSpeedSmoothVerticalSlider.get())
        s->onValueChanged += engine::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothVertical);
    _wired = true;
}

void SensivitySetup::Dispose() {
    // Only the first Dispose after Initialize removes anything; other calls return here.
    if (!_wired) return;
    _wired = false;
    if (engine::Slider* s = sensivitySlider.get()) s->onValueChanged -= engine::Bind(this, &SensivitySetup::ChangeSensivity);
    if (engine::Slider* s = cameraSpeedSmoothHorizontalSlider.get())
        s->onValueChanged -= engine::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothHorizontal);
    if (engine::Slider* s = cameraSpeedSmoothVerticalSlider.get())
        s->onValueChanged -= engine::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothVertical);
}

void SensivitySetup::ChangeSensivity(float value) {
    if (_sensitiveData) _sensitiveData->SetSensitivity(value);
    // Writes the values of all three sliders, not only the one that moved; the two handlers below
    // do the same.
    Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothHorizontal(float value) {
    if (_sensitiveData) _sensitiveData->SetRotateSpeedSmoothHorizontal(value);
    Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothVertical(float value) {
    if (_sensitiveData) _sensitiveData->SetRotateSpeedSmoothVertical(value);
    Save();
}

void SensivitySetup::Save() {
    // Before Initialize there is no saver and nothing is stored. A missing slider is skipped, so
    // its key is not written.
    if (!_saver) return;
    if (engine::Slider* s = sensivitySlider.get()) _saver->Save("sensivitySlider", s->value());
    if (engine::Slider* s = cameraSpeedSmoothHorizontalSlider.get())
        _saver->Save("cameraSpeedSmoothHorizontalSlider", s->value());
    if (engine::Slider* s = cameraSpeedSmoothVerticalSlider.get())
        _saver->Save("cameraSpeedSmoothVerticalSlider", s->value());
}

void SensivitySetup::Load() {
    // Needs both the saver and the record, so a call before Initialize has no effect.
    if (!_saver || !_sensitiveData) return;
    // A stored value goes through the slider, which clamps it to the slider's range, so a
    // damaged store cannot push the record out of range.
    auto load = [this](const char* key, engine::Slider* slider) {
        // A missing slider means its key is not read at all, and its part of the record stays as
        // it was.
        if (slider) _saver->Load<float>(key, [slider](float v) { slider->SetValueWithoutNotify(v); });
    };
    load("sensivitySlider", sensivitySlider.get());
    load("cameraSpeedSmoothHorizontalSlider", cameraSpeedSmoothHorizontalSlider.get());
    load("cameraSpeedSmoothVerticalSlider", cameraSpeedSmoothVerticalSlider.get());
    // The silent set above calls no change handler, so the record is filled here. It takes the
    // slider's value, not the stored number: a stored horizontal smoothing of 80 on a slider that
    // ends at 50 reaches the record as 50.
    if (engine::Slider* s = sensivitySlider.get()) _sensitiveData->SetSensitivity(s->value());
    if (engine::Slider* s = cameraSpeedSmoothHorizontalSlider.get())
        _sensitiveData->SetRotateSpeedSmoothHorizontal(s->value());
    if (engine::Slider* s = cameraSpeedSmoothVerticalSlider.get()) _sensitiveData->SetRotateSpeedSmoothVertical(s->value());
}

}  // namespace Vesk
