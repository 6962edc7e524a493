#include "characters/SpinningCat.h"

#include <cmath>

#include "core/SoundManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

ENGINE_REGISTER(SpinningCat);

void SpinningCat::Awake() {
    startY = transform()->position().y;
    level4 = FindObjectOfType<ISoundWagonLevel>();
}

void SpinningCat::Interact() {
    if (isSpinning) return;
    // The level may wake after the cat.
    if (!level4) level4 = FindObjectOfType<ISoundWagonLevel>();
    if (!level4) {
        Debug::LogWarning("SpinningCat: no level to ask about the marks; a plain spin");
        StartSpin(clipSimple.get());
        return;
    }
    if (!level4->CheckMarks()) {
        StartSpin(clipSimple.get());
        return;
    }
    StartSpin(clipLong.get());
    level4->OpenDoor();
}

void SpinningCat::SpinShort() { StartSpin(clipSimple.get()); }

void SpinningCat::SpinLong() { StartSpin(clipLong.get()); }

void SpinningCat::StartSpin(AudioClip* clip) {
    // One spin at a time, from a use or a scene event; set at once, so a second use in the same
    // frame is already ignored.
    if (isSpinning) return;
    isSpinning = true;
    StartCoroutine(Spin(clip));
}

Coroutine SpinningCat::Spin(AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
    const float length = clip ? clip->length() : 0.0f;
    Transform* t = transform();
    for (float elapsed = 0.0f; elapsed < length; elapsed += Time::deltaTime()) {
        Vector3 p = t->position();
        p.y = startY + std::fabs(std::sin(elapsed * ySpeed)) * yDiff;
        t->SetPosition(p);
        t->Rotate(Vector3::up(), spinSpeed * Time::deltaTime());
        co_await NextFrame();
    }
    // Back at rest where it stood.
    Vector3 p = t->position();
    p.y = startY;
    t->SetPosition(p);
    t->SetLocalRotation(Quaternion::identity());
    isSpinning = false;
}
