/*
 * Turns the object and moves it on a sine wave around the position it had at Start, overwriting
 * any move made elsewhere each frame.
 */
#include "puzzles/CoinAnimation.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(CoinAnimation);

void CoinAnimation::Start() { _startPosition = transform()->position(); }

void CoinAnimation::Update() {
    transform()->Rotate(engine::Vector3(0, yRotationSpeed * engine::Time::deltaTime(), 0));
    transform()->SetPosition(_startPosition + engine::Vector3(0, std::sin(engine::Time::time()) * ySinOffset, 0));
}
