#include "player/VeskPushObject.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::VeskPushObject);

void VeskPushObject::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("forcePush", forcePush)("pushSound", pushSound);
}

void VeskPushObject::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    audioSource->clip = pushSound;
    audioSource->loop = true;
}

void VeskPushObject::OnControllerColliderHit(engine::ControllerColliderHit& hit) {
    engine::Rigidbody* body = hit.rigidbody();
    if (body && !body->isKinematic()) {
        engine::Vector3 direction = (hit.transform()->position() - transform()->position()).normalized();
        body->AddForceAtPosition(direction * forcePush, transform()->position(), engine::ForceMode::Impulse);
        if (audioSource && !PushSoundPlaying()) {
            audioSource->clip = pushSound;
            audioSource->loop = true;
            audioSource->Play();
            _pushing = true;
        }
    } else if (PushSoundPlaying()) {
        // The floor reports contacts too: anything that cannot be pushed stops the loop.
        audioSource->Stop();
        _pushing = false;
    }
}

void VeskPushObject::OnDisable() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    _pushing = false;
}

bool VeskPushObject::PushSoundPlaying() const {
    return _pushing && audioSource && audioSource->clip == pushSound && audioSource->isPlaying();
}

}  // namespace Vesk
