#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"

class InspectorController;

// The boss battle's one-use power-up: taking it freezes the boss, then it is gone.
class ItemBoost : public engine::Behaviour {
public:
    static void Methods(engine::MethodTable<ItemBoost>& m) { m("Attack", &ItemBoost::Attack); }

    void Start() override;

    // Freezes the boss and removes the power-up on the next physics step (once).
    void Attack();

private:
    engine::Coroutine AttackSequence();

    engine::Ref<InspectorController> _inspectorController;
    bool _used = false;
};
