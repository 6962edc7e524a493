/*
 * Measures a ladder when it is created, probes for the ground below it and starts a climb when a
 * player enters its trigger. The height checks compare only y with these stored values, so a
 * ladder moved later keeps its old ends. The probe waits for Start or the first request for the
 * bottom, whichever comes first, and its result is kept.
 */
#include "player/LadderArea.h"

#include "platform/core/Debug.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "player/Player.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskLadderMovement.h"

namespace Vesk {

ENGINE_REGISTER(Vesk::LadderArea);

using engine::Vector3;

void LadderArea::Awake() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Debug::LogError("LadderArea '" + gameObject()->name() + "' needs a renderer to measure the ladder");
        _bottomSearched = true;  // nothing to search from
        return;
    }
    engine::Bounds bounds = renderer->bounds();
    StartLadderPosition = bounds.min();
    EndLadderPosition = bounds.max();
    engine::Transform* t = transform();
    EndCenterCornerPosition = t->TransformPoint({0.5f, 0.5f, 0.0f}) + t->right() / 10.0f;
    _downDirection = -t->up();
}

void LadderArea::Start() { FindBottom(); }

void LadderArea::OnTriggerEnter(engine::Collider& other) {
    Player* player = other.gameObject()->GetComponent<Player>();
    if (!player || !player->StateMachine()) return;
    PlayerStateMachine* machine = player->StateMachine();
    if (machine->ChangeState(machine->LadderMovementState())) machine->LadderMovementState()->ClimbUp(this);
}

Vector3 LadderArea::BottomLadderPosition() const {
    FindBottom();
    return _bottomLadderPosition;
}

void LadderArea::FindBottom() const {
    // Not on creation: the ground may be listed after the ladder and not exist yet.
    if (_bottomSearched) return;
    // Set before the ray is cast, so a miss is not tried again and the bottom stays at its initial
    // value.
    _bottomSearched = true;
    engine::RaycastHit hit;
    Vector3 origin(EndCenterCornerPosition.x, EndLadderPosition.y, EndCenterCornerPosition.z);
    if (engine::Physics::Raycast(origin, _downDirection, hit)) _bottomLadderPosition = hit.point;
}

bool LadderArea::IsBottomPosition(Vector3 playerPosition) const {
    // With the ground at y = 2.00, a player at 2.04 counts as at the bottom and one at 2.10 does
    // not.
    return engine::Mathf::Abs(playerPosition.y - BottomLadderPosition().y) <= 0.05f;
}

bool LadderArea::IsStartLadderPosition(Vector3 playerPosition) const {
    return playerPosition.y <= StartLadderPosition.y;
}

bool LadderArea::IsEndLadderPosition(Vector3 playerPosition) const { return playerPosition.y >= EndLadderPosition.y; }

}  // namespace Vesk
