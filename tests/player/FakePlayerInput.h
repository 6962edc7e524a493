/*
 * Stands in for real input: tests write the public values and the player code reads them back
 * through the interface. A value holds until the test changes it, while jump and sit are events
 * that fire once per call.
 */
#pragma once

#include "input/IPlayerInput.h"

namespace test {

// An input source the test sets directly; look values are taken as already scaled.
class FakePlayerInput : public Vesk::Input::PlayerInput::IPlayerInput {
public:
    engine::Vector2 move;
    float horizontalLook = 0.0f;
    float verticalLook = 0.0f;
    float lean = 0.0f;
    bool sprint = false;

    float CalculatedHorizontalLookDirection() override { return horizontalLook; }
    float CalculatedVerticalLookDirection() override { return verticalLook; }
    float LeanDirection() override { return lean; }
    bool IsSprint() override { return sprint; }
    engine::Vector2 MoveDirection() override { return move; }
    void SubscribeOnJumpAction(engine::Delegate<> action) override { onJump += std::move(action); }
    // Removal goes by the delegate itself, not by the token from adding it, so the caller must
    // pass one equal to the one it subscribed.
    void UnsubscribeOnJumpAction(const engine::Delegate<>& action) override { onJump -= action; }
    void SubscribeOnSitAction(engine::Delegate<> action) override { onSit += std::move(action); }
    void UnsubscribeOnSitAction(const engine::Delegate<>& action) override { onSit -= action; }

    // Presses jump / sit once.
    void Jump() { onJump.Invoke(); }
    void Sit() { onSit.Invoke(); }

    engine::Event<> onJump;
    engine::Event<> onSit;
};

}  // namespace test
