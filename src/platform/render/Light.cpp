/*
 * Serializes a light's settings and keeps the shared list of enabled lights, which OnEnable
 * extends without duplicates, OnDisable shrinks and allLights hands out by reference, so it
 * changes as lights come and go.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Light);

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("lightType", type)("color", color)("intensity", intensity)("range", range)("spotAngle", spotAngle)("shadows", shadows);
}

void Light::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

const std::vector<Light*>& Light::allLights() { return Enabled(); }

}  // namespace engine
