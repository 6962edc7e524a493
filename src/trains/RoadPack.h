#pragma once

#include <string>
#include <vector>

#include "interaction/InterObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "trains/WeatherSettings.h"

// One stretch of the road level with its own weather and its own wall marks to paint. Applying
// a pack silences every pack's ambience and cross-fades the sky, light and fog to its own.
class RoadPack : public engine::Behaviour {
public:
    WeatherSettings settings;                    // the pack's weather
    std::vector<engine::Ref<InterObject>> marks;  // its wall marks (simple marks, read as IPaintedMark)

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("settings", settings)("marks", marks);
    }
    static void Methods(engine::MethodTable<RoadPack>& m) {
        m("ApplySettings", &RoadPack::ApplySettings)("UnapplySettings", &RoadPack::UnapplySettings)(
            "ResetRoad", &RoadPack::ResetRoad);
    }

    // Seconds of the sky, light and fog cross-fade, and of an ambience fade.
    static constexpr float WeatherFadeDuration = 1.0f;
    static constexpr float AmbienceFadeDuration = 0.5f;

    // The current pack's weather goes with its scene.
    void OnDestroy() override;

    // Makes this pack's weather the current one; applying the current pack again only silences it.
    void ApplySettings();
    // Fades the pack's ambience out.
    virtual void UnapplySettings();
    // Puts the pack's own scenery back to its start; a plain pack has none.
    virtual void ResetRoad() {}

    // Marks of the pack that are painted, all of them, and whether every one is (true for none).
    int InteractedMarksCount() const;
    int TotalMarksCount() const { return static_cast<int>(marks.size()); }
    bool IsAllMarksInteracted() const { return InteractedMarksCount() == TotalMarksCount(); }

    // Name of the pack applied last in this run, "" for none.
    static const std::string& currentPack() { return _currentPack.value; }

protected:
    // Fades this pack's ambience to `volume`, starting it when it was not playing.
    void FadeAmbience(float volume);

private:
    void CrossFadeWeather();

    engine::Tween _ambienceTween;
    bool _isCurrent = false;
    static engine::RunStatic<std::string> _currentPack;
};
