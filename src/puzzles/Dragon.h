#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CallList.h"
#include "puzzles/DragonSlot.h"

// The dragon holds its slots; once every one is filled it runs the scene's calls, once.
class Dragon : public engine::Behaviour {
public:
    std::vector<engine::Ref<DragonSlot>> dragonSlots;  // its sockets
    engine::CallList onFilled;                         // run when the last slot is filled

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("dragonSlots", dragonSlots)("onFilled", onFilled);
    }
    static void Methods(engine::MethodTable<Dragon>& m) { m("CheckSlots", &Dragon::CheckSlots); }

    // Every slot filled (a dragon without slots never is).
    bool IsFilled() const;
    // Runs onFilled the first time every slot is filled.
    void CheckSlots();

private:
    bool _isFilled = false;
};
