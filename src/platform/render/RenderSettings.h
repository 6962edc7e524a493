#pragma once

#include "platform/core/Enum.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace engine {

class Material;

ENGINE_ENUM(FogMode, int, Linear = 1, Exponential = 2, ExponentialSquared = 3)

// Lighting of the loaded scene: ambient light, fog and sky. Back to the defaults whenever a
// scene unloads; a scene sets its own with a SceneLighting object.
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float v);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color c);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static Material* skybox();
    static void SetSkybox(Material* m);

    // The defaults of a scene without its own settings.
    static void Reset();
};

}  // namespace engine
