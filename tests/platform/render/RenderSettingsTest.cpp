/*
 * Checks that ambient light and fog follow the loaded scene, that tweens can drive them and a
 * light's intensity, and that lights are listed while enabled. The render settings are static, so
 * they outlive a scene's objects and a scene load has to put them back.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneLighting.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class RenderSettingsTest : public test::EngineTest {};

TEST_F(RenderSettingsTest, SceneLightingAppliesAndTheNextSceneStartsFromTheDefaults) {
    SceneManager::RegisterScene(1, "Tunnel", [] {
        auto* lighting = GameObject::Create("Lighting")->AddComponent<SceneLighting>();
        lighting->ambientLight = Color(0.1f, 0.1f, 0.2f, 1);
        lighting->fog = true;
        lighting->fogDensity = 0.05f;
    });
    SceneManager::RegisterScene(2, "Plain", [] {});
    // Read before scene 1 loads and overwrites it, because this is the value scene 2 has to bring
    // back.
    Color defaultAmbient = RenderSettings::ambientLight();
    SceneManager::LoadSceneNow(1);
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.1f, 0.2f, 1));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
    RenderSettings::SetAmbientLight(Color::red());  // a ghost scream turns the light red
    SceneManager::LoadSceneNow(2);
    EXPECT_EQ(RenderSettings::ambientLight(), defaultAmbient);
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(RenderSettingsTest, AmbientAndFogTweenThroughTheirSetters) {
    Tween::To<Color>(RenderSettings::ambientLight, RenderSettings::SetAmbientLight, Color::red(), 0.5f);
    Tween::To<float>(RenderSettings::fogDensity, RenderSettings::SetFogDensity, 0.2f, 0.5f);
    // Thirty steps have to cover 0.5 s and the fifteen below 0.25 s, so both counts rely on a step
    // of at least 1/60 s.
    Step(30);
    EXPECT_EQ(RenderSettings::ambientLight(), Color::red());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.2f);
}

TEST_F(RenderSettingsTest, LightsAreListedWhileEnabled) {
    auto* light = GameObject::Create("Bulb")->AddComponent<Light>();
    EXPECT_EQ(Light::allLights().size(), 1u);
    Tween::Intensity(light, 3.0f, 0.25f);
    Step(15);
    EXPECT_FLOAT_EQ(light->intensity, 3.0f);
    // Disabling is enough to leave the list; the component still exists.
    light->SetEnabled(false);
    EXPECT_TRUE(Light::allLights().empty());
}

}  // namespace
