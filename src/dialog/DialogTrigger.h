#pragma once

#include "dialog/DialogType.h"
#include "platform/core/Behaviour.h"

// Starts a dialog the first time the player walks into its trigger volume.
class DialogTrigger : public engine::Behaviour {
public:
    DialogType dialogSequences = DialogType::None;   // the sequence to play

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("dialogSequences", dialogSequences)("_isTriggered", _isTriggered);
    }

    void OnTriggerEnter(engine::Collider& other) override;

    // Whether it has fired.
    bool isTriggered() const { return _isTriggered; }

private:
    bool _isTriggered = false;
};
