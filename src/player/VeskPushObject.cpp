/*
 * Turns the capsule's contacts into impulses on loose bodies and a looping push sound. The contact
 * callback applies the impulse at once but only raises a flag for the sound; LateUpdate reads the
 * flags, starts or stops the loop and clears both for the next frame. A frame without contacts
 * leaves the loop as it was.
 */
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

void VeskPushObject::LateUpdate() {
    // The floor is touched in the same moves as the pushed body, so the loop is decided once
    // per frame: any loose body keeps it going, otherwise anything else stops it.
    if (_pushContact) {
        // A loop that is already on is left alone, or a continued push would restart the clip
        // every frame.
        if (audioSource && !PushSoundPlaying()) {
            audioSource->clip = pushSound;
            audioSource->loop = true;
            audioSource->Play();
            _pushing = true;
        }
    } else if (_blockedContact && PushSoundPlaying()) {
        audioSource->Stop();
        _pushing = false;
    }
    _pushContact = false;
    _blockedContact = false;
}

void VeskPushObject::OnControllerColliderHit(engine::ControllerColliderHit& hit) {
    engine::Rigidbody* body = hit.rigidbody();
    if (body && !body->isKinematic()) {
        engine::Vector3 direction = (hit.transform()->position() - transform()->position()).normalized();
        // Applied at this object's position rather than at the contact point, so the impulse can
        // turn the body as well as move it.
        body->AddForceAtPosition(direction * forcePush, transform()->position(), engine::ForceMode::Impulse);
        _pushContact = true;
    } else {
        _blockedContact = true;
    }
}

void VeskPushObject::OnDisable() {
    // Unlike LateUpdate, this stops whatever clip the source is playing, not just the push loop.
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
    _pushing = false;
}

bool VeskPushObject::PushSoundPlaying() const {
    return _pushing && audioSource && audioSource->clip == pushSound && audioSource->isPlaying();
}

}  // namespace Vesk
