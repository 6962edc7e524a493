#pragma once

#include "platform/animation/Animation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Enum.h"
#include "platform/ui/CanvasGroup.h"

namespace Vesk::PlayerStats {

// How an overlay follows its clip.
ENGINE_ENUM(OverlayFadeMode, int,
            Flash = 0,    // shows at once and fades out over the clip (damage, healing)
            FadeIn = 1)   // fades in over the clip and stays (the death screen)

// Makes a screen overlay visible while the legacy clip on its object plays: sets the alpha
// of the object's canvas group from the clip's time, once a frame.
class OverlayFade : public engine::Behaviour {
public:
    OverlayFadeMode mode = OverlayFadeMode::Flash;   // how the alpha follows the clip
    float peakAlpha = 1.0f;                          // alpha at the strongest moment, 0..1

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("mode", mode)("peakAlpha", peakAlpha);
    }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::CanvasGroup> _group;
    bool _played = false;   // FadeIn keeps the overlay up once its clip has run
};

}  // namespace Vesk::PlayerStats
