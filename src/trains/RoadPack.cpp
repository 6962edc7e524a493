#include "trains/RoadPack.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSettings.h"
#include "trains/IPaintedMark.h"

using namespace engine;

ENGINE_REGISTER(RoadPack);

RunStatic<std::string> RoadPack::_currentPack{std::string()};

namespace {
// One weather fade at a time: a pack entered while the last one still fades takes over from
// wherever the light and fog are.
constexpr const char* kWeatherTweenId = "RoadPackWeather";
}  // namespace

void RoadPack::OnDestroy() {
    _ambienceTween.Kill();
    // The renderer's weather is reset with every scene, so a reloaded road must apply its packs
    // afresh; a name left over from the last scene would only silence its pack.
    if (_isCurrent && _currentPack.value == settings.name) _currentPack.value.clear();
}

void RoadPack::ApplySettings() {
    for (RoadPack* pack : FindObjectsOfType<RoadPack>()) pack->UnapplySettings();
    // The name tells the packs apart; a nameless one (a scene fault) is current only while it is.
    if (settings.name.empty())
        Debug::LogWarning("RoadPack: '" + gameObject()->name() + "' has no weather name; give each pack its own");
    if (settings.name.empty() ? _isCurrent : settings.name == _currentPack.value) return;
    for (RoadPack* pack : FindObjectsOfType<RoadPack>()) pack->_isCurrent = false;
    _currentPack.value = settings.name;
    _isCurrent = true;
    RenderSettings::SetSkybox(settings.skybox.get());
    CrossFadeWeather();
    ResetRoad();
    FadeAmbience(1.0f);
}

void RoadPack::UnapplySettings() { FadeAmbience(0.0f); }

int RoadPack::InteractedMarksCount() const {
    int count = 0;
    for (const Ref<InterObject>& mark : marks) {
        const auto* painted = dynamic_cast<const IPaintedMark*>(mark.get());
        if (painted && painted->IsMarked()) ++count;
    }
    return count;
}

void RoadPack::FadeAmbience(float volume) {
    AudioSource* source = settings.audioSource.get();
    if (!source) return;
    _ambienceTween.Kill();
    if (volume > 0.0f && !source->isPlaying()) source->Play();
    _ambienceTween = Tween::Volume(source, volume, AmbienceFadeDuration);
}

void RoadPack::CrossFadeWeather() {
    Tween::Kill(kWeatherTweenId);
    // The packs' fog is a density: exponential, and faded in from clear air when the scene had none.
    if (RenderSettings::fogMode() == FogMode::Linear) RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    if (!RenderSettings::fog()) {
        RenderSettings::SetFogDensity(0.0f);
        RenderSettings::SetFog(true);
    }
    Tween::To<Color>(&RenderSettings::ambientLight, &RenderSettings::SetAmbientLight, settings.ambientColor,
                     WeatherFadeDuration)
        .SetId(kWeatherTweenId)
        .SetTarget(this);
    Tween::To<Color>(&RenderSettings::fogColor, &RenderSettings::SetFogColor, settings.fogColor, WeatherFadeDuration)
        .SetId(kWeatherTweenId)
        .SetTarget(this);
    Tween::To<float>(&RenderSettings::fogDensity, &RenderSettings::SetFogDensity, settings.fogDensity,
                     WeatherFadeDuration)
        .SetId(kWeatherTweenId)
        .SetTarget(this);
}
