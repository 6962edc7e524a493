/*
 * Runs the scare as two tweens, half a second up and half a second back down, with the sound
 * fading on the way back.
 */
#include "interaction/OpenableGhost.h"

#include "platform/render/RenderSettings.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(OpenableGhost);

namespace {
constexpr float kRiseY = 3.0f;
constexpr float kStepDuration = 0.5f;
const engine::Color kScreamAmbient{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void OpenableGhost::Scream() {
    engine::Ref<engine::AudioSource> sound = ghostSound;
    if (sound) {
        // The fade after an earlier scream ends at zero volume, so it is raised again before
        // playing.
        sound->volume = 1.0f;
        sound->Play();
    }
    engine::Color ambient = engine::RenderSettings::ambientLight();
    engine::RenderSettings::SetAmbientLight(kScreamAmbient);
    engine::Ref<engine::Transform> ghost = transform();
    // This callback runs later, so it holds its own references and checks that the sound and the
    // ghost still exist.
    engine::Tween::LocalMoveY(transform(), kRiseY, kStepDuration).OnComplete([sound, ghost, ambient] {
        if (sound) engine::Tween::Volume(sound.get(), 0.0f, kStepDuration);
        if (ghost) engine::Tween::LocalMoveY(ghost.get(), 0.0f, kStepDuration);
        engine::RenderSettings::SetAmbientLight(ambient);
    });
}
