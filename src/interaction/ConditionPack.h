#pragma once

#include <vector>

#include "interaction/LevelCondition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallList.h"

// A set of level flags that must be set and flags that must be clear; when they come to hold,
// the condition manager runs the pack's calls. Placed under the manager's object.
class ConditionPack : public engine::Behaviour {
public:
    std::vector<LevelCondition> trueConditions;   // flags that must all be set
    std::vector<LevelCondition> falseConditions;  // flags that must all be clear
    engine::CallList action;                      // calls run when the pack fires, in order
    bool isRepeatable = false;                    // whether it may fire again after its flags changed back
    bool isActivated = false;                     // fired since its flags last came to hold

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("trueConditions", trueConditions)("falseConditions", falseConditions)("action", action)(
            "isRepeatable", isRepeatable)("isActivated", isActivated);
    }

    // Whether the pack's flags hold now (false without a condition manager).
    bool Check() const;
};
