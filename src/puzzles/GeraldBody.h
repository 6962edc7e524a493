#pragma once

#include "interaction/InterObject.h"

// Gerald's whole body, ready for the aspirin (the player's tap with the aspirin in hand). Its box
// collider stays off until every limb is back, so the aspirin cannot be wasted on the pieces.
class GeraldBody : public InterObject {
public:
    // Gives the aspirin: Gerald comes to life and the aspirin is used up.
    void Interact() override;
};
