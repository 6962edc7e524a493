#include "interaction/Toilet.h"

#include "core/SoundManager.h"

ENGINE_REGISTER(Toilet);

namespace {
constexpr float kRiseHeight = 8.0f;  // local y of the figure at its highest, tuned to the scene
constexpr float kRiseDuration = 2.0f;
constexpr float kSinkDuration = 1.0f;
}  // namespace

void Toilet::Interact() {
    Openable::Interact();
    // A sliding lid never counts as opened, so it never flushes.
    if (!isOpened) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(flushSound.get(), 1.0f, 1.0f, false);
    if (!skibidiTransform) return;
    engine::Ref<engine::Transform> figure = skibidiTransform;
    engine::Tween::LocalMoveY(figure.get(), kRiseHeight, kRiseDuration).OnComplete([figure] {
        if (figure) engine::Tween::LocalMoveY(figure.get(), 0.0f, kSinkDuration).SetEase(engine::Ease::InOutSine);
    });
}
