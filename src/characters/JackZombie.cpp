/*
 * Moves the character round a centre by advancing an angle each frame and facing along the step
 * taken. Interact clears the flag that Update checks, so the circle no longer overwrites the
 * position once the base class takes over.
 */
#include "characters/JackZombie.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

ENGINE_REGISTER(JackZombie);

void JackZombie::Start() {
    InterObject::Start();
    _previousPosition = transform()->position();
    // He goes on from where he stands on his circle rather than jumping to its angle 0.
    if (centerPoint) {
        const engine::Vector3 off = _previousPosition - centerPoint->position();
        // At the centre there is no direction, so the angle stays as it was; an offset of x 0, z 5
        // gives pi/2.
        if (off.x * off.x + off.z * off.z > 1e-6f) _angle = std::atan2(off.z, off.x);
    }
}

void JackZombie::Update() {
    if (!_walking || !centerPoint) return;
    _angle += speed * engine::Time::deltaTime();
    const engine::Vector3 centre = centerPoint->position();
    const engine::Vector3 next(centre.x + radius * std::cos(_angle), transform()->position().y,
                               centre.z + radius * std::sin(_angle));
    transform()->SetPosition(next);
    const engine::Vector3 step = next - _previousPosition;
    if (step.sqrMagnitude() >= 1e-10f) transform()->SetRotation(engine::Quaternion::LookRotation(step));
    _previousPosition = next;
}

void JackZombie::Interact() {
    _walking = false;
    AnimatedJack::Interact();
}
