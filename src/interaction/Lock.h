#pragma once

#include "interaction/InterObject.h"

// A padlock opened with a key, once: it shows its opened look, uses up one key and tells the
// level script.
class Lock : public InterObject {
public:
    bool isOpened = false;  // opened already

    void Fields(engine::FieldVisitor& v) override {
        InterObject::Fields(v);
        v("isOpened", isOpened);
    }

    // The first use opens it; later taps do nothing.
    void Interact() override;
};
