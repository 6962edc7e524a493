#include "levels/CameraFallOnGameOver.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace engine;

ENGINE_REGISTER(CameraFallOnGameOver);

void CameraFallOnGameOver::Start() {
    initialPosition = transform()->position();
    initialRotation = transform()->rotation();
    targetPosition = initialPosition + Vector3::down() * fallHeight;
    isGameOver = true;
}

void CameraFallOnGameOver::Update() {
    if (!isGameOver || timer >= FallTime) return;
    float dt = Time::deltaTime();
    timer += dt;
    Vector3 at = transform()->position();
    transform()->SetPosition(at + (targetPosition - at) * std::clamp(fallSpeed * dt, 0.0f, 1.0f));
    // Looking down, with the old forward as the top of the picture.
    Quaternion down = Quaternion::LookRotation(Vector3::down(), transform()->forward());
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), down, rotationSpeed * dt));
    if (Vector3::Distance(transform()->position(), targetPosition) < 0.1f) isGameOver = false;
}

void CameraFallOnGameOver::ResetCamera() {
    transform()->SetPositionAndRotation(initialPosition, initialRotation);
    isGameOver = false;
}
