#pragma once

#include "dialog/DialogType.h"
#include "platform/core/Fields.h"

// One answer of a conversation step: the sequence it plays and whether it ends badly.
struct DialogPair {
    DialogType dialogType = DialogType::None;   // the answer's sequence
    bool isDead = false;                        // this answer makes the character angry

    void Fields(engine::FieldVisitor& v) { v("dialogType", dialogType)("isDead", isDead); }
};
