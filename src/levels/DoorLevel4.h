#pragma once

#include "interaction/InterObject.h"

// The exit door of Gerald's rooms: using it ends the level.
class DoorLevel4 : public InterObject {
public:
    // Loads the next level, once (a second tap while the curtain falls would count the level twice).
    void Interact() override;

private:
    bool _isUsed = false;
};
