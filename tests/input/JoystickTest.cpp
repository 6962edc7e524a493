/*
 * Checks the on-screen joystick: how a drag becomes a direction, how the base moves, fades and
 * returns to rest, and how a run field reacts to the same finger. MakeJoystick builds the widgets
 * on an inactive object, and Wake must follow once the references are set. Pointer events act at
 * once, while fading and the return to rest need frames to step. Results are read from the
 * joystick itself, the widgets' positions and alpha, and `last`, which keeps the latest dragged
 * value.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TouchTestSupport.h"
#include "input/touch/Joystick.h"
#include "input/touch/JoystickWithRunField.h"
#include "input/touch/RunField.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it must be in the namespace of Vector2.
// Failed comparisons then print coordinates instead of raw bytes.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

using namespace engine;
using Vesk::Joystick;
using Vesk::JoystickWithRunField;
using Vesk::RunField;

namespace {

// A joystick area over the left of the screen; the base (100 x 100) rests at (200, 200) with its
// knob inside. The joystick wakes after its references are set, as a loaded scene would.
class JoystickTest : public test::TouchTest {
protected:
    // T must derive from Joystick, because the result is also stored in `joystick`. The caller
    // gets it in its own type and can set further references before calling Wake.
    template <class T = Joystick>
    T* MakeJoystick(bool fixed, bool fading) {
        Image* area = MakeImage("JoystickArea", {320, 360}, {640, 720});
        // This has to come before AddComponent below, since a component added to an active object
        // could wake with its references still null.
        area->gameObject()->SetActive(false);
        base = MakeImage("Base", {200, 200}, {100, 100}, area->transform());
        handle = MakeImage("Knob", {50, 50}, {40, 40}, base->transform());
        // Anchored to the middle of the base, the knob's anchored position is its offset from the
        // centre, and (0, 0) means centred.
        handle->rectTransform()->SetAnchorMin({0.5f, 0.5f});
        handle->rectTransform()->SetAnchorMax({0.5f, 0.5f});
        handle->rectTransform()->SetAnchoredPosition({0, 0});
        T* j = area->gameObject()->AddComponent<T>();
        j->joystick = base;
        j->handle = handle;
        j->fixedJoystick = fixed;
        j->fadingJoystick = fading;
        joystick = j;
        j->OnJoystickDragged += [this](Vector2 v) { last = v; ++events; };
        return j;
    }
    void Wake() { joystick->gameObject()->SetActive(true); }
    Vector2 BasePosition() const {
        Vector3 p = base->transform()->position();
        return {p.x, p.y};
    }

    Joystick* joystick = nullptr;
    Image* base = nullptr;
    Image* handle = nullptr;
    // No joystick output reaches (9, 9), so reading (0, 0) after the first press proves that the
    // event was raised.
    Vector2 last{9, 9};
    int events = 0;
};

TEST_F(JoystickTest, DragIsNormalisedToTheBaseAndMovesTheKnob) {
    MakeJoystick(true, false);
    Wake();
    EventSystem::PointerDown(0, {200, 200});
    EXPECT_EQ(last, Vector2(0, 0));
    // The direction is the offset from the centre divided by half the base, 50: pointer x = 225
    // gives 25 / 50 = 0.5. Anything longer than 1 is scaled back to length 1, so (300, 300) gives
    // (2, 2) and then about (0.707, 0.707). The knob sits at the direction times 50.
    const struct {
        Vector2 pointer, v, knob;
    } cases[] = {
        {{300, 200}, {1, 0}, {50, 0}},             // a full base width from the pivot: (2, 0) normalised
        {{225, 200}, {0.5f, 0}, {25, 0}},          // inside: as is
        {{200, 150}, {0, -1}, {0, -50}},           // the edge of the base
        {{300, 300}, {0.70710677f, 0.70710677f}, {35.355339f, 35.355339f}},  // diagonal, length 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y);
        EventSystem::PointerMove(0, c.pointer);
        EXPECT_EQ(joystick->InputV(), c.v);
        EXPECT_EQ(last, c.v);
        EXPECT_EQ(handle->rectTransform()->anchoredPosition(), c.knob);
        // The small margin allows for rounding in the diagonal case.
        EXPECT_LE(joystick->InputV().magnitude(), 1.0001f);
    }
    EventSystem::PointerUp(0, {300, 300});
    EXPECT_EQ(last, Vector2(0, 0));
    EXPECT_EQ(handle->rectTransform()->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, MovingBaseJumpsToTheFingerUnlessFixed) {
    MakeJoystick(false, false);
    Wake();
    EventSystem::PointerDown(0, {400, 300});
    EXPECT_EQ(BasePosition(), Vector2(400, 300));
    EXPECT_EQ(last, Vector2(0, 0));  // the press itself is the centre
    EXPECT_FLOAT_EQ(base->color.a, 1.0f);
    EventSystem::PointerUp(0, {400, 300});
    Step();
    EXPECT_EQ(BasePosition(), Vector2(200, 200));  // not fading: back at rest on the next frame

    joystick->SetFixedJoystickState(true);
    EventSystem::PointerDown(0, {225, 220});
    EXPECT_EQ(BasePosition(), Vector2(200, 200));
    // A fixed base does not move to the finger, so the press itself already gives a direction: 25
    // / 50 = 0.5 and 20 / 50 = 0.4.
    EXPECT_EQ(last, Vector2(0.5f, 0.4f));
}

TEST_F(JoystickTest, ReleasedFadingJoystickFadesThenReturnsToRest) {
    MakeJoystick(false, true);
    Wake();
    EXPECT_FLOAT_EQ(base->color.a, 0.0f);  // a fading joystick starts hidden
    EventSystem::PointerDown(0, {400, 300});
    EXPECT_FLOAT_EQ(base->color.a, 1.0f);
    EventSystem::PointerUp(0, {400, 300});
    Step();
    const float afterOneFrame = base->color.a;
    EXPECT_LT(afterOneFrame, 1.0f);
    // Together the two bounds show that the fade has begun but does not jump to hidden in one
    // frame.
    EXPECT_GT(afterOneFrame, 0.9f);
    EXPECT_EQ(BasePosition(), Vector2(400, 300));  // stays where the finger left it while visible
    StepSeconds(0.5f);
    EXPECT_LT(base->color.a, 0.5f);
    EXPECT_FLOAT_EQ(handle->color.a, base->color.a);
    EXPECT_EQ(BasePosition(), Vector2(400, 300));
    // Faded out: back at rest.
    for (int i = 0; i < 600 && base->color.a > 0.01f; ++i) Step();
    // The loop above also ends after 600 frames, so this makes sure it stopped because the base
    // had faded.
    ASSERT_LE(base->color.a, 0.01f);
    Step();
    EXPECT_EQ(BasePosition(), Vector2(200, 200));
}

TEST_F(JoystickTest, PressDuringTheFadeShowsItAgain) {
    MakeJoystick(false, true);
    Wake();
    EventSystem::PointerDown(0, {400, 300});
    EventSystem::PointerUp(0, {400, 300});
    StepSeconds(0.3f);
    EventSystem::PointerDown(0, {420, 300});
    // Several frames pass so that a fade still running would show up as an alpha below 1.
    Step(10);
    EXPECT_FLOAT_EQ(base->color.a, 1.0f);
    EXPECT_FALSE(joystick->doFade());
}

TEST_F(JoystickTest, FadingStateHidesOrShowsAtOnce) {
    MakeJoystick(false, false);
    Wake();
    EXPECT_FLOAT_EQ(base->color.a, 1.0f);
    joystick->SetFadingJoystickState(true);
    // No frame is stepped in between, so the alpha has to change inside the call itself.
    EXPECT_FLOAT_EQ(base->color.a, 0.0f);
    EXPECT_FLOAT_EQ(handle->color.a, 0.0f);
    joystick->SetFadingJoystickState(false);
    EXPECT_FLOAT_EQ(base->color.a, 1.0f);
}

TEST_F(JoystickTest, RestPositionFollowsAResizedBase) {
    MakeJoystick(false, false);
    Wake();
    base->rectTransform()->SetAnchoredPosition({150, 180});
    base->rectTransform()->SetSizeDelta({120, 120});
    Step();
    // StartJostick is compared in the parent's local space, while BasePosition reads world space,
    // hence the two separate checks.
    const Vector3 local = base->transform()->localPosition();
    EXPECT_EQ(joystick->StartJostick(), Vector2(local.x, local.y));
    EXPECT_EQ(BasePosition(), Vector2(150, 180));
}

// ---- joystick with run field ----

class JoystickWithRunFieldTest : public JoystickTest {
protected:
    void SetUp() override {
        JoystickTest::SetUp();
        auto* j = MakeJoystick<JoystickWithRunField>(true, false);
        // The field is centred above the stick and covers y from 340 to 460, so a finger at y =
        // 390 is inside it and one at y = 250 is not.
        runField = MakeWidget<RunField>("RunField", {200, 400}, {160, 120});
        j->runField = runField;
        withField = j;
        Wake();
    }
    JoystickWithRunField* withField = nullptr;
    RunField* runField = nullptr;
};

TEST_F(JoystickWithRunFieldTest, SlidingTheStickFingerIntoTheFieldRuns) {
    Image* fieldImage = withField->imageRunField();
    ASSERT_NE(fieldImage, nullptr);
    // The field's image ignores touches while the stick is at rest and takes them only during a
    // press, as the checks after PointerDown and PointerUp show.
    EXPECT_FALSE(fieldImage->raycastTarget);
    EventSystem::PointerDown(0, {200, 200});
    EXPECT_TRUE(fieldImage->raycastTarget);
    EXPECT_FALSE(runField->InRunField());
    EventSystem::PointerMove(0, {200, 390});
    EXPECT_TRUE(runField->InRunField());
    // The finger is 190 above the centre, 190 / 50 = 3.8, which is cut to length 1; running does
    // not lengthen the direction.
    EXPECT_EQ(withField->InputV(), Vector2(0, 1));
    EventSystem::PointerMove(0, {200, 250});
    EXPECT_FALSE(runField->InRunField());
    EventSystem::PointerMove(0, {200, 390});
    EventSystem::PointerUp(0, {200, 390});
    EXPECT_FALSE(runField->InRunField());  // lifted inside the field: no running on
    EXPECT_FALSE(fieldImage->raycastTarget);
}

TEST_F(JoystickWithRunFieldTest, RunFieldFadesWithTheStick) {
    withField->SetFadingJoystickState(true);
    // The run field's image changes along with the base and knob, again without a frame being
    // stepped.
    EXPECT_FLOAT_EQ(withField->imageRunField()->color.a, 0.0f);
    withField->SetFadingJoystickState(false);
    EXPECT_FLOAT_EQ(withField->imageRunField()->color.a, 1.0f);
}

TEST_F(JoystickWithRunFieldTest, HiddenRunFieldStopsRunning) {
    EventSystem::PointerDown(0, {200, 200});
    EventSystem::PointerMove(0, {200, 390});
    // Running must really have begun, or the check after hiding the field would pass for no
    // reason.
    ASSERT_TRUE(runField->InRunField());
    // The finger is still down inside the field, so it is the hiding alone that ends the run.
    runField->gameObject()->SetActive(false);
    EXPECT_FALSE(runField->InRunField());
}

}  // namespace
