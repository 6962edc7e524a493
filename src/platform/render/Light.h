#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/math/Color.h"

namespace engine {

ENGINE_ENUM(LightType, int, Spot = 0, Directional = 1, Point = 2, Area = 3)
ENGINE_ENUM(LightShadows, int, None = 0, Hard = 1, Soft = 2)

// A light in the scene.
class Light : public Behaviour {
public:
    LightType type = LightType::Point;  // "lightType" in scene files ("type" names the component)
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;             // world units (point and spot lights)
    float spotAngle = 30.0f;         // degrees across the cone (spot lights)
    LightShadows shadows = LightShadows::None;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights on active objects.
    static const std::vector<Light*>& allLights();
};

}  // namespace engine
