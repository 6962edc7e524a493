#pragma once

#include "interaction/ConditionPack.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallList.h"

// A trigger volume that runs the scene's calls when the player walks in, optionally only
// while a condition pack holds.
class ActionTrigger : public engine::Behaviour {
public:
    bool isRepeatable = false;               // whether later entries fire it again
    engine::CallList action;                 // calls run when it fires, in order
    engine::Ref<ConditionPack> conditionPack;  // must hold for an entry to count; none: always

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("isRepeatable", isRepeatable)("action", action)("conditionPack", conditionPack);
    }

    // Fires for a body tagged "Player", once unless repeatable, when the pack holds.
    void OnTriggerEnter(engine::Collider& other) override;

    // Whether it has fired.
    bool isTriggered() const { return _isTriggered; }

private:
    bool _isTriggered = false;
};
