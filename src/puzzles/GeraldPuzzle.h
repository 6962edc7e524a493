#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

// Gerald's body in pieces: his four limbs go back on, one per socket; once he is whole the body
// takes the aspirin, and the aspirin brings him back to life.
class GeraldPuzzle : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 4> limbs;  // the limbs shown on the body, inactive until placed: left arm, right arm, left leg, right leg
    engine::Ref<engine::GameObject> geraldParts;           // the body in pieces
    engine::Ref<engine::GameObject> geraldAvlie;           // the living Gerald, inactive at first
    engine::Ref<engine::BoxCollider> aliverCollider;       // enabled once he is whole: the body then takes the aspirin
    bool isDialogPlayed = false;                           // the put-limbs dialog was queued

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("limbs", limbs)("geraldParts", geraldParts)("geraldAvlie", geraldAvlie)("aliverCollider", aliverCollider)(
            "isDialogPlayed", isDialogPlayed);
    }
    static void Methods(engine::MethodTable<GeraldPuzzle>& m) {
        m("AddLimb", &GeraldPuzzle::AddLimb)("ApplyAliver", &GeraldPuzzle::ApplyAliver);
    }

    // Debug mode: F brings Gerald to life at once (when he is whole).
    void Update() override;

    // Shows limb `index` on the body; the last one makes the body ready for the aspirin.
    void AddLimb(int index);
    // Whether every limb is on the body.
    bool CheckPuzzle() const;
    // A whole Gerald comes to life: the pieces give way to the living Gerald, and the controls
    // stay off until his dialog ends.
    void ApplyAliver();
};
