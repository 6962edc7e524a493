#include "characters/ItemBoost.h"

#include "characters/InspectorController.h"
#include "platform/core/GameObject.h"

ENGINE_REGISTER(ItemBoost);

void ItemBoost::Start() { _inspectorController = FindObjectOfType<InspectorController>(); }

void ItemBoost::Attack() {
    // Walking through it again before it is gone must not freeze the boss twice.
    if (_used) return;
    _used = true;
    StartCoroutine(AttackSequence());
}

engine::Coroutine ItemBoost::AttackSequence() {
    if (!_inspectorController) _inspectorController = FindObjectOfType<InspectorController>();
    if (_inspectorController) _inspectorController->Freeze();
    co_await engine::WaitForFixedUpdate();
    Destroy(gameObject());
}
