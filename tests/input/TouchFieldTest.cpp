/*
 * Feeds queued mouse and finger input and direct UI pointer events to the touch controls, and
 * checks what they report. Device input is queued and read in the next Step, while EventSystem
 * calls are made straight away, so a test moves the finger or mouse, steps, and only then sends
 * the press. The look field needs both sources, since a press picks what to follow and the device
 * supplies the movement per frame. The lean and drag tests use pointer events alone and run no
 * frames.
 */
#include <gtest/gtest.h>

#include "TouchTestSupport.h"
#include "input/touch/DraggableImage.h"
#include "input/touch/LeanField.h"
#include "input/touch/TouchField.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"

using namespace engine;
using namespace Vesk;

namespace {

// The field covers x 640 to 1280 and y 0 to 720, the right half of the test screen. The base SetUp
// has to run first, because MakeWidget hangs the field on the canvas created there.
class TouchFieldTest : public test::TouchTest {
protected:
    void SetUp() override {
        test::TouchTest::SetUp();
        field = MakeWidget<TouchField>("TouchField", {960, 360}, {640, 720});
    }
    TouchField* field = nullptr;
};

TEST_F(TouchFieldTest, MousePressFollowsTheMouseAndStillFingerGivesZero) {
    Mouse::current()->QueuePosition({900, 300});
    Step();
    // The mouse already stands at the press point, so the frames that follow must measure no
    // movement.
    EventSystem::PointerDown(-1, {900, 300});
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(field->touchDist(), Vector2(0, 0));
    }
    Mouse::current()->QueuePosition({905, 290});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(5, -10));
    // The swipe direction drops the signs: a distance of (5, -10) gives (5, 10).
    EXPECT_EQ(field->GetSwipeDirection(), Vector2(5, 10));
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
    EventSystem::PointerUp(-1, {905, 290});
    Mouse::current()->QueuePosition({950, 290});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
}

TEST_F(TouchFieldTest, OnAPhoneItFollowsOnlyTheFingerThatPressedIt) {
    Application::SetIsMobilePlatform(true);
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    screen.QueueTouch(1, TouchPhase::Began, {200, 200});  // the joystick finger
    screen.QueueTouch(2, TouchPhase::Began, {900, 300});
    Step();
    // The press carries id 1 but the place of touch 2. The expected (5, 0) is what touch 2 moves
    // in the next frame, while touch 1 moves by (60, 40).
    EventSystem::PointerDown(1, {900, 300});
    screen.QueueTouch(1, TouchPhase::Moved, {260, 240});
    screen.QueueTouch(2, TouchPhase::Moved, {905, 300});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(5, 0));
    screen.QueueTouch(2, TouchPhase::Stationary, {905, 300});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
}

// Looking with one finger while another taps the view to use what the crosshair shows.
TEST_F(TouchFieldTest, ASecondFingerOnTheFieldNeitherTakesTheLookOverNorEndsIt) {
    Application::SetIsMobilePlatform(true);
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    screen.QueueTouch(1, TouchPhase::Began, {900, 300});
    Step();
    EventSystem::PointerDown(1, {900, 300});
    screen.QueueTouch(1, TouchPhase::Moved, {905, 300});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(5, 0));

    screen.QueueTouch(2, TouchPhase::Began, {1000, 500});
    Step();
    EventSystem::PointerDown(2, {1000, 500});
    screen.QueueTouch(2, TouchPhase::Moved, {1010, 500});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(0, 0)) << "the tapping finger does not look";
    screen.QueueTouch(2, TouchPhase::Ended, {1010, 500});
    Step();
    EventSystem::PointerUp(2, {1010, 500});
    // Finger 1 last stood at (905, 300), so this move gives (10, -10).
    screen.QueueTouch(1, TouchPhase::Moved, {915, 290});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(10, -10)) << "the look finger still looks after the tap";
    EXPECT_TRUE(field->isPressed());

    // The release event ends the look by itself: touch 1 is still down and moves 15 pixels more.
    EventSystem::PointerUp(1, {915, 290});
    screen.QueueTouch(1, TouchPhase::Moved, {930, 290});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(0, 0));
    EXPECT_FALSE(field->isPressed());
}

// The controls hide while a dialog holds them: a finger held through it still looks after,
// and a press whose finger lifted meanwhile unheard gives way to the next finger.
TEST_F(TouchFieldTest, APressOutlivesAHiddenFieldOnlyWhileItsFingerStaysDown) {
    Application::SetIsMobilePlatform(true);
    Touchscreen& screen = InputSystem::AddDevice<Touchscreen>();
    screen.QueueTouch(1, TouchPhase::Began, {900, 300});
    Step();
    EventSystem::PointerDown(1, {900, 300});
    field->gameObject()->SetActive(false);
    Step();
    field->gameObject()->SetActive(true);
    // No second PointerDown is sent after the field comes back, so the 10 pixels can only come
    // from the press made before it was hidden.
    screen.QueueTouch(1, TouchPhase::Moved, {910, 300});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(10, 0));

    field->gameObject()->SetActive(false);
    // The finger lifts while the field is inactive and no PointerUp follows. Finger 2 must still
    // be able to take over, and its move from 950 to 940 gives -10.
    screen.QueueTouch(1, TouchPhase::Ended, {910, 300});
    Step();
    field->gameObject()->SetActive(true);
    screen.QueueTouch(2, TouchPhase::Began, {950, 400});
    Step();
    EventSystem::PointerDown(2, {950, 400});
    screen.QueueTouch(2, TouchPhase::Moved, {940, 400});
    Step();
    EXPECT_EQ(field->touchDist(), Vector2(-10, 0));
}

class LeanFieldTouchTest : public test::TouchTest {};

TEST_F(LeanFieldTouchTest, PressLeansToItsSideAndReleaseStandsUpright) {
    LeanField* left = MakeWidget<LeanField>("LeanLeft", {900, 600}, {100, 100});
    left->leanDirection = LeanDirection::Left;
    LeanField* right = MakeWidget<LeanField>("LeanRight", {1100, 600}, {100, 100});
    // Both fields write to one list, which checks the order of events across them. The right field
    // keeps its default direction, which reports 1.
    std::vector<float> seen;
    left->OnLeanDirectionChange += [&](float v) { seen.push_back(v); };
    right->OnLeanDirectionChange += [&](float v) { seen.push_back(v); };
    EventSystem::PointerDown(0, {900, 600});
    EventSystem::PointerUp(0, {900, 600});
    EventSystem::PointerDown(0, {1100, 600});
    EventSystem::PointerUp(0, {1100, 600});
    EXPECT_EQ(seen, (std::vector<float>{-1, 0, 1, 0}));
}

// ---- dragging a control in the layout editor ----

class DraggableImageTest : public test::TouchTest {
protected:
    void SetUp() override {
        test::TouchTest::SetUp();
        control = MakeImage("Control", {1200, 100}, {100, 100});  // right edge at 1250 of 1280
        control->gameObject()->AddComponent<DraggableImage>();
    }
    Vector2 Center() const {
        Vector3 p = control->transform()->position();
        return {p.x, p.y};
    }
    // Press, move and release run with no frame between them, so the control must have moved by
    // the time PointerUp returns.
    void Drag(Vector2 from, Vector2 to) {
        EventSystem::PointerDown(0, from);
        EventSystem::PointerMove(0, to);
        EventSystem::PointerUp(0, to);
    }
    Image* control = nullptr;
};

TEST_F(DraggableImageTest, DragMovesTheControlByThePointerMovement) {
    Drag({1200, 100}, {1180, 160});
    EXPECT_EQ(Center(), Vector2(1180, 160));
}

TEST_F(DraggableImageTest, DragPastTheScreenEdgeIsRefusedWhole) {
    // Half the control's size is 50, so a centre at x 1240 would put an edge at 1290 and one at y
    // 40 an edge at -10. A refused drag leaves the control at (1200, 100), where the next pass
    // starts.
    const struct {
        Vector2 to;
    } refused[] = {{{1240, 100}}, {{1200, 40}}, {{1240, 40}}};
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        Drag({1200, 100}, c.to);
        EXPECT_EQ(Center(), Vector2(1200, 100));  // no slide along the edge either
    }
    Drag({1200, 100}, {1230, 100});  // exactly to the edge: allowed
    EXPECT_EQ(Center(), Vector2(1230, 100));
}

}  // namespace
