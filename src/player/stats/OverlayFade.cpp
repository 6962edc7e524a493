/*
 * Derives an overlay's opacity from the playing position of the animation beside it, adding a
 * canvas group if the object has none. The overlay starts hidden.
 */
#include "player/stats/OverlayFade.h"

#include "platform/math/Mathf.h"

namespace Vesk::PlayerStats {

ENGINE_REGISTER(Vesk::PlayerStats::OverlayFade);

void OverlayFade::Awake() {
    _animation = GetComponent<engine::Animation>();
    _group = GetComponent<engine::CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<engine::CanvasGroup>();
    _group->alpha = 0.0f;
}

void OverlayFade::LateUpdate() {
    if (!_group) return;
    float alpha = 0.0f;
    const engine::AnimationClipInfo* clip = _animation ? _animation->GetClip(_animation->playingClip()) : nullptr;
    if (_animation && _animation->isPlaying() && clip && clip->length > 0.0f) {
        float t = engine::Mathf::Clamp01(_animation->time() / clip->length);
        // At 0.5 s of a 2 s clip t is 0.25, so Flash gives 0.75 and FadeIn 0.25, before scaling by
        // peakAlpha.
        alpha = mode == OverlayFadeMode::Flash ? 1.0f - t : t;
        _played = true;
    } else if (mode == OverlayFadeMode::FadeIn && _played) {
        alpha = 1.0f;
    }
    _group->alpha = alpha * peakAlpha;
}

}  // namespace Vesk::PlayerStats
