#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace engine {

// A scene's lighting settings, applied to RenderSettings when the object wakes.
class SceneLighting : public Behaviour {
public:
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};  // colour of light from everywhere
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;           // exponential modes
    float fogStartDistance = 0.0f;      // linear mode, world units
    float fogEndDistance = 300.0f;      // linear mode, world units
    Ref<Material> skybox;               // none: cleared to the camera's colour

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    // Writes these settings to RenderSettings.
    void Apply() const;
};

}  // namespace engine
