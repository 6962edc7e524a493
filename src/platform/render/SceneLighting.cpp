/*
 * Carries a scene's ambient light, fog and skybox as serialised fields and copies them into the
 * global RenderSettings on Awake. RenderSystem resets those settings before a scene unloads, so
 * they last no longer than the scene.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(SceneLighting);

void SceneLighting::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ambientLight", ambientLight)("ambientIntensity", ambientIntensity)("fog", fog)("fogColor", fogColor);
    v("fogMode", fogMode)("fogDensity", fogDensity)("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance)("skybox", skybox);
}

void SceneLighting::Awake() { Apply(); }

// Copies the values as they are now; a field changed after Awake has no effect until this is
// called again.
void SceneLighting::Apply() const {
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetSkybox(skybox.get());
}

}  // namespace engine
