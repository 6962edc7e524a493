#pragma once

#include <memory>

#include "input/SensitiveData.h"
#include "platform/ui/Slider.h"
#include "utils/saveload/PlayerPrefsSaver.h"

namespace Vesk {

// The settings section with the look sensitivity and the two camera smoothing sliders.
class SensivitySetup {
public:
    engine::Ref<engine::Slider> sensivitySlider;                     // look sensitivity, 0..10
    engine::Ref<engine::Slider> cameraSpeedSmoothHorizontalSlider;   // body yaw smoothing, 0..50
    engine::Ref<engine::Slider> cameraSpeedSmoothVerticalSlider;     // camera pitch smoothing, 0..50

    void Fields(engine::FieldVisitor& v) {
        v("sensivitySlider", sensivitySlider)("cameraSpeedSmoothHorizontalSlider", cameraSpeedSmoothHorizontalSlider)(
            "cameraSpeedSmoothVerticalSlider", cameraSpeedSmoothVerticalSlider);
    }

    // Shows the record on the sliders, applies stored values, and follows the sliders.
    void Initialize(Input::SensitiveData& sensitiveData);
    // Removes the slider listeners.
    void Dispose();
    void ChangeSensivity(float value);
    void ChangeCameraSpeedSmoothHorizontal(float value);
    void ChangeCameraSpeedSmoothVertical(float value);
    // Stores all three slider values.
    void Save();
    // Puts stored values on the sliders, then the sliders' values into the record.
    void Load();

private:
    Input::SensitiveData* _sensitiveData = nullptr;
    std::unique_ptr<Utils::SaveLoad::PlayerPrefsSaver> _saver;
    bool _wired = false;
};

}  // namespace Vesk
