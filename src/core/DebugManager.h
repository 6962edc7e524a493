#pragma once

#include "platform/core/Behaviour.h"

// Developer shortcuts in levels: Right Shift + N skips the level, Right Shift + R restarts it,
// and in debug mode only, Right Shift + Backspace wipes the store while the game goes on.
class DebugManager : public engine::Behaviour {
public:
    void Update() override;
};
