#pragma once

#include "platform/core/Behaviour.h"

// A button's way straight back to the menu, without the loader's curtain.
class ReturnHome : public engine::Behaviour {
public:
    static void Methods(engine::MethodTable<ReturnHome>& m) { m("LoadScence", &ReturnHome::LoadScence); }

    // Loads scene 0 at once, without fade or loading text.
    void LoadScence();
};
