#pragma once

#include "platform/math/Color.h"

class InterObject;

// Which of several aim targets on one object the crosshair answers: the highest wins.
enum class AimPrecedence {
    Interactable = 0,  // any interactable
    Creature = 1,      // dogs and the boss
    Pickup = 2,        // items lying in the world
    Button = 3,        // the claw machine's button
};

// What the crosshair does while it rests on an aim target. Every reaction shows the border
// around the crosshair: a tap applies there.
struct AimReaction {
    engine::Color color = engine::Color::white();      // crosshair colour
    InterObject* outline = nullptr;                    // outlined while aimed at; null: nothing is
    bool keepOutline = false;                          // pickups: the outline runs on while aimed at, and shows even without a crosshair image
    AimPrecedence precedence = AimPrecedence::Interactable;  // rank among targets on the same object
};
