/*
 * Turns the object once at the start, then adds speed times frame time to its world z each frame.
 */
#include "trains/ToyTrain.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(ToyTrain);

void ToyTrain::Start() { transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); }

void ToyTrain::Update() {
    Vector3 at = transform()->position();
    at.z += speed * Time::deltaTime();
    transform()->SetPosition(at);
}
