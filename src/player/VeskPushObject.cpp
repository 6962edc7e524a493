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
        if (audioSource && !audioSource->isPlaying()) audioSource->Play();
    } else if (audioSource && audioSource->isPlaying()) {
        // The floor reports contacts too: anything that cannot be pushed stops the loop.
        audioSource->Stop();
    }
}

void VeskPushObject::OnDisable() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

}  // namespace Vesk
