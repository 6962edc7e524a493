#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/CallList.h"

// A trigger volume that the player's body notices: entering it runs the scene's calls.
class ActionArea : public engine::Behaviour {
public:
    engine::CallList onAction;    // calls run on each entry
    bool isOneTimeAction = false;  // true: the area's object goes after the first use

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("onAction", onAction)("isOneTimeAction", isOneTimeAction);
    }
    static void Methods(engine::MethodTable<ActionArea>& m) { m("DoAction", &ActionArea::DoAction); }

    // Runs the calls; a one-time area then removes its object.
    void DoAction();
};
