/*
 * Keeps the scene's ambient light, fog and sky in one static block that the accessors read and
 * write directly. Values are stored as given, without range checks, and a change shows on the next
 * read.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"

namespace engine {

namespace {

// The member initializers are the defaults of a scene without its own settings, and Reset relies
// on them, so a new field needs one here.
struct Settings {
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // Held by Ref, while skybox() hands out the bare pointer.
    Ref<Material> skybox;
};

RunStatic<Settings> s_settings;

}  // namespace

Color RenderSettings::ambientLight() { return s_settings.value.ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { s_settings.value.ambientLight = c; }
float RenderSettings::ambientIntensity() { return s_settings.value.ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float v) { s_settings.value.ambientIntensity = v; }
bool RenderSettings::fog() { return s_settings.value.fog; }
void RenderSettings::SetFog(bool on) { s_settings.value.fog = on; }
Color RenderSettings::fogColor() { return s_settings.value.fogColor; }
void RenderSettings::SetFogColor(Color c) { s_settings.value.fogColor = c; }
FogMode RenderSettings::fogMode() { return s_settings.value.fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { s_settings.value.fogMode = mode; }
float RenderSettings::fogDensity() { return s_settings.value.fogDensity; }
void RenderSettings::SetFogDensity(float density) { s_settings.value.fogDensity = density; }
float RenderSettings::fogStartDistance() { return s_settings.value.fogStartDistance; }
void RenderSettings::SetFogStartDistance(float d) { s_settings.value.fogStartDistance = d; }
float RenderSettings::fogEndDistance() { return s_settings.value.fogEndDistance; }
void RenderSettings::SetFogEndDistance(float d) { s_settings.value.fogEndDistance = d; }
Material* RenderSettings::skybox() { return s_settings.value.skybox.get(); }
void RenderSettings::SetSkybox(Material* m) { s_settings.value.skybox = m; }

// Assigning a fresh Settings restores every field at once, including fields added later, and lets
// go of the skybox reference.
void RenderSettings::Reset() { s_settings.value = Settings{}; }

}  // namespace engine
