/*
 * Checks how mouse input adds up within a frame and what carries over to the next. Delta and
 * scroll collect what was queued before an InputSystem::Update and fall back to zero on the next
 * one, while position holds until a new one is queued. The fixture resets the shared InputSystem
 * around each test, so no motion or button state leaks from one to another.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/input/InputSystem.h"
#include "platform/input/Mouse.h"


namespace engine {
// Readable vectors in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;

namespace {

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
    Mouse& mouse() { return *Mouse::current(); }
};

TEST_F(MouseTest, DeltaSumsOverTheFrameAndReturnsToZeroNextFrame) {
    mouse().QueueDelta({10, 4});
    mouse().QueueDelta({5, -1});
    InputSystem::Update();
    // 10 + 5 and 4 - 1 give (15, 3): the second event adds to the first instead of replacing it.
    EXPECT_EQ(mouse().delta().ReadVector2(), Vector2(15, 3));

    InputSystem::Update();
    EXPECT_EQ(mouse().delta().ReadVector2(), Vector2::zero());
}

TEST_F(MouseTest, DeltaOfANewFrameDoesNotAddToTheLastOne) {
    mouse().QueueDelta({10, 4});
    InputSystem::Update();
    // No idle update lies in between, so the old sum must be dropped even when new motion arrives
    // at once. Otherwise the result would be (11, 5).
    mouse().QueueDelta({1, 1});
    InputSystem::Update();
    EXPECT_EQ(mouse().delta().ReadVector2(), Vector2(1, 1));
}

TEST_F(MouseTest, ScrollSumsLikeDelta) {
    mouse().QueueScroll({0, 1});
    mouse().QueueScroll({0, 2});
    InputSystem::Update();
    EXPECT_EQ(mouse().scroll().ReadVector2(), Vector2(0, 3));
    InputSystem::Update();
    EXPECT_EQ(mouse().scroll().ReadVector2(), Vector2::zero());
}

TEST_F(MouseTest, PositionStaysUntilMoved) {
    mouse().QueuePosition({100, 50});
    InputSystem::Update();
    InputSystem::Update();
    EXPECT_EQ(mouse().position().ReadVector2(), Vector2(100, 50));
}

TEST_F(MouseTest, ButtonsReportPressAndRelease) {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        mouse().QueueButton(b, true);
        InputSystem::Update();
        EXPECT_TRUE(mouse().button(b).wasPressedThisFrame());
        mouse().QueueButton(b, false);
        InputSystem::Update();
        EXPECT_TRUE(mouse().button(b).wasReleasedThisFrame());
        EXPECT_FALSE(mouse().button(b).isPressed());
    }
    EXPECT_EQ(&mouse().button(MouseButton::Left), &mouse().leftButton());
}

TEST_F(MouseTest, DeltaPartsFollowTheDelta) {
    mouse().QueueDelta({-3, 2});
    InputSystem::Update();
    // The x part keeps its sign, while the direction parts give only the amount moved their way:
    // -3 in x reads as 3 on left and 0 on right.
    EXPECT_FLOAT_EQ(mouse().FindControl("delta/x")->ReadFloat(), -3.0f);
    EXPECT_FLOAT_EQ(mouse().FindControl("delta/left")->ReadFloat(), 3.0f);
    EXPECT_FLOAT_EQ(mouse().FindControl("delta/up")->ReadFloat(), 2.0f);
    EXPECT_FLOAT_EQ(mouse().FindControl("delta/right")->ReadFloat(), 0.0f);
}

}  // namespace
