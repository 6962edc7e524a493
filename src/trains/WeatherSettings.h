#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

// The weather of one road pack: what the sky, the light, the fog and the ambience become
// when the player enters it.
struct WeatherSettings {
    std::string name;                                 // names the pack; two packs never share one
    engine::Ref<engine::Material> skybox;             // the sky, switched at once; none: the camera's colour
    engine::Ref<engine::AudioSource> audioSource;     // the pack's ambience, faded in and out
    engine::Color ambientColor{0.212f, 0.227f, 0.259f, 1.0f};  // light from everywhere
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;                         // exponential fog; 0 clears the air

    void Fields(engine::FieldVisitor& v) {
        v("name", name)("skybox", skybox)("audioSource", audioSource)("ambientColor", ambientColor)(
            "fogColor", fogColor)("fogDensity", fogDensity);
    }
};
