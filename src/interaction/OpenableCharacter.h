#pragma once

#include "platform/core/Behaviour.h"
#include "interaction/OpenableWagonType.h"

// Marks the character that sits in an openable wagon, and which kind it is.
class OpenableCharacter : public engine::Behaviour {
public:
    OpenableWagonType type = OpenableWagonType::Shrek;  // the kind of openable wagon it sits in

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("type", type);
    }
};
