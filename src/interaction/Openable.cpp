/*
 * Records the closed pose on the first frame and tweens between it and the open pose on each use.
 * Turning openers choose their direction from a flag, sliding ones from their present position.
 */
#include "interaction/Openable.h"

#include "core/SoundManager.h"
#include "platform/math/Random.h"

ENGINE_REGISTER(Openable);

namespace {
constexpr float kOpenDuration = 0.5f;
}

void Openable::Start() {
    _startRotation = transform()->localEulerAngles();
    _startPosition = transform()->localPosition();
}

void Openable::Interact() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayClip(openSound.get(), 1.0f, engine::Random::Range(0.9f, 1.2f), false);
    switch (type) {
        case OpenableType::Rotate:
            engine::Tween::LocalRotate(transform(), isOpened ? _startRotation : openRotation, kOpenDuration);
            // The flag flips as the tween starts, so a tap during the swing already chooses the
            // opposite pose.
            isOpened = !isOpened;
            break;
        case OpenableType::Translate:
            // Decided by where it stands, so a slider caught mid-way goes on to open.
            engine::Tween::LocalMove(transform(), transform()->localPosition() == openPosition ? _startPosition : openPosition,
                                     kOpenDuration);
            break;
    }
}
