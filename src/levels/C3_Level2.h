#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

// The phone platform of chapter 3: every floor of the level may slide the player (the slope
// slide goes onto his body), the sliding wagons may move again, and a player who saw the
// phone's code in an earlier attempt of this run is told that he still knows it.
class C3_Level2 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> brigdes;  // the bridges over the pit; the code does not use them

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("brigdes", brigdes);
    }
    static void Methods(engine::MethodTable<C3_Level2>& m) { m("Fall", &C3_Level2::Fall); }

    // Slope slide on the player, the wagons free to slide, and the know-code line when due.
    void Start() override;

    // The pit below the bridges: 100 damage to the player.
    void Fall();

    // Whether a phone has shown a code in this run, so that the keypad takes one.
    static bool CodeKnown();
};
