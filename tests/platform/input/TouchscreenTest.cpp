/*
 * Checks the life of touches from Began to removal, and the press, position and delta controls
 * derived from them. Touches are queued with a finger id and take effect at InputSystem::Update.
 * One that ended or was cancelled stays listed for that frame, so it can still be seen, and goes
 * at the next update. Reset creates no touchscreen, so the fixture adds one and keeps a pointer
 * that is good only until the next Reset.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;

namespace {

class TouchscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Reset();
        // Must come after Reset, which drops added devices.
        screen = &InputSystem::AddDevice<Touchscreen>();
    }
    void TearDown() override { InputSystem::Reset(); }

    // For tests with a single finger. A fatal gtest assertion needs a void function, so a wrong
    // count is recorded here and the call goes on. Callers ask again after each update instead of
    // keeping the reference.
    const Touch& only() {
        EXPECT_EQ(screen->touchCount(), 1);
        return screen->touches().front();
    }

    Touchscreen* screen = nullptr;
};

// Uses no fixture, because TouchscreenTest would already have added a screen. It therefore has to
// reset the shared state itself, at the start and at the end.
TEST(TouchscreenPresence, NoTouchscreenUnlessThePlatformHasOne) {
    InputSystem::Reset();
    EXPECT_EQ(Touchscreen::current(), nullptr);
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    EXPECT_EQ(Touchscreen::current(), &screen);
    InputSystem::Reset();
    EXPECT_EQ(Touchscreen::current(), nullptr);
}

TEST_F(TouchscreenTest, TouchGoesThroughItsPhasesFrameByFrame) {
    screen->QueueTouch(7, TouchPhase::Began, {100, 200});
    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Began);
    EXPECT_TRUE(only().beganThisFrame);
    EXPECT_EQ(only().touchId, 7);
    EXPECT_EQ(only().startPosition, Vector2(100, 200));

    // No event arrives, yet the phase changes: a finger that rests after Began becomes Stationary
    // by the update alone.
    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Stationary);
    EXPECT_FALSE(only().beganThisFrame);

    screen->QueueTouch(7, TouchPhase::Moved, {104, 197});
    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Moved);
    // Measured from the last known position: 104 - 100 = 4 and 197 - 200 = -3.
    EXPECT_EQ(only().delta, Vector2(4, -3));
    EXPECT_EQ(only().position, Vector2(104, 197));

    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Stationary);
    EXPECT_EQ(only().delta, Vector2::zero());

    screen->QueueTouch(7, TouchPhase::Ended, {104, 197});
    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    EXPECT_TRUE(only().endedThisFrame());

    InputSystem::Update();
    EXPECT_EQ(screen->touchCount(), 0);
}

TEST_F(TouchscreenTest, MovesWithinAFrameSumTheirDelta) {
    screen->QueueTouch(1, TouchPhase::Began, {0, 0});
    InputSystem::Update();
    screen->QueueTouch(1, TouchPhase::Moved, {3, 0});
    screen->QueueTouch(1, TouchPhase::Moved, {5, 1});
    InputSystem::Update();
    // The steps are (3, 0) and then (2, 1), which add up to (5, 1). Keeping only the last step
    // would give (2, 1).
    EXPECT_EQ(only().delta, Vector2(5, 1));
    EXPECT_EQ(screen->delta().ReadVector2(), Vector2(5, 1));
    InputSystem::Update();
    EXPECT_EQ(screen->delta().ReadVector2(), Vector2::zero());
}

TEST_F(TouchscreenTest, TapWithinOneFrameIsBothBeganAndEnded) {
    screen->QueueTouch(3, TouchPhase::Began, {10, 10});
    screen->QueueTouch(3, TouchPhase::Ended, {12, 10});
    InputSystem::Update();
    EXPECT_TRUE(only().beganThisFrame);
    // The phase holds just the latest event, so Ended hides Began here. The beganThisFrame flag is
    // what still tells of the start.
    EXPECT_EQ(only().phase, TouchPhase::Ended);
    EXPECT_FALSE(screen->press().isPressed());
    EXPECT_TRUE(screen->press().wasPressedThisFrame());
    EXPECT_TRUE(screen->press().wasReleasedThisFrame());
}

TEST_F(TouchscreenTest, CancelledTouchIsGoneNextFrame) {
    screen->QueueTouch(2, TouchPhase::Began, {5, 5});
    InputSystem::Update();
    screen->QueueTouch(2, TouchPhase::Canceled, {5, 5});
    InputSystem::Update();
    EXPECT_EQ(only().phase, TouchPhase::Canceled);
    InputSystem::Update();
    EXPECT_EQ(screen->touchCount(), 0);
}

TEST_F(TouchscreenTest, FingersKeepTheirOrderAndTheirOwnIds) {
    screen->QueueTouch(10, TouchPhase::Began, {100, 100});
    screen->QueueTouch(11, TouchPhase::Began, {900, 100});
    InputSystem::Update();
    ASSERT_EQ(screen->touchCount(), 2);
    // The primary touch is the first in the list, here the finger that came down first.
    EXPECT_EQ(screen->primaryTouch()->touchId, 10);
    EXPECT_TRUE(screen->press().wasPressedThisFrame());

    screen->QueueTouch(11, TouchPhase::Moved, {910, 100});
    InputSystem::Update();
    EXPECT_EQ(screen->touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(screen->touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(screen->touches()[1].delta, Vector2(10, 0));

    screen->QueueTouch(10, TouchPhase::Ended, {100, 100});
    InputSystem::Update();
    EXPECT_TRUE(screen->press().isPressed());  // the second finger is still down
    // Finger 10 was still listed during its Ended frame. This update removes it, finger 11 moves
    // up to primary, and the position control now reads that finger's place.
    InputSystem::Update();
    ASSERT_EQ(screen->touchCount(), 1);
    EXPECT_EQ(screen->primaryTouch()->touchId, 11);
    EXPECT_EQ(screen->position().ReadVector2(), Vector2(910, 100));
}

TEST_F(TouchscreenTest, MoveOfAnUnknownFingerIsIgnored) {
    // Only Began creates a touch. No Began came for id 5, so both events pass without adding an
    // entry.
    screen->QueueTouch(5, TouchPhase::Moved, {1, 1});
    screen->QueueTouch(5, TouchPhase::Ended, {1, 1});
    InputSystem::Update();
    EXPECT_EQ(screen->touchCount(), 0);
}

TEST_F(TouchscreenTest, TouchEventsNameTheScreen) {
    screen->QueueTouch(1, TouchPhase::Began, {4, 4});
    InputSystem::Update();
    ASSERT_EQ(InputSystem::eventsThisFrame().size(), 1u);
    const InputEvent& e = InputSystem::eventsThisFrame().front();
    EXPECT_EQ(e.device, screen);
    // A touch event names the position control as its source and tells what happened through
    // touchPhase.
    EXPECT_EQ(e.control, &screen->position());
    EXPECT_EQ(e.type, InputEventType::Touch);
    EXPECT_EQ(e.touchPhase, TouchPhase::Began);
}

}  // namespace
