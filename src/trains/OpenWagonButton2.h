#pragma once

#include "trains/OpenWagonButton.h"

// The button on a scare wagon: a tap opens the wagon it sits on.
class OpenWagonButton2 : public OpenWagonButton {
protected:
    bool OpenWagon() override;
    const char* ButtonName() const override { return "OpenWagonButton2"; }
    const char* WagonKind() const override { return "scare wagon"; }
};
