#pragma once

#include "characters/Chaser.h"

// A chaser that needs no reason: 2 s after its first frame it turns angry and comes for the
// player. A scene that keeps it inactive sets it loose by activating it.
class KeyCharacter : public Chaser {
public:
    // Finds the player and turns angry 2 s later.
    void Start() override;
};
