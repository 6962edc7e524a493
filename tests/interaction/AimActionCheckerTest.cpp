/*
 * Puts boxes with different components in front of the camera and checks the crosshair's colour
 * and border, the outline's thickness and the taps reported. Stepping a frame updates what is
 * aimed at, while clicks and touches are queued on the devices and come back through TapAction
 * into one list. Where the press began, how far it moved and which control lay under it decide
 * whether it is a tap; the object tapped is the one at the crosshair. The mouse fixture also sends
 * UI pointer events ahead of the frame, because a control can react, or even vanish, before the
 * checker sees the press.
 */
#include <functional>
#include <vector>

#include "InteractionTestSupport.h"
#include "characters/Dog.h"
#include "characters/InspectorController.h"
#include "input/touch/TouchField.h"
#include "interaction/InterObject.h"
#include "interaction/ItemPickup.h"
#include "interaction/Openable.h"
#include "interaction/Toilet.h"
#include "puzzles/ClawButton.h"
#include "puzzles/CoinBox.h"
#include "puzzles/WallMarkLevel3.h"
#include "platform/core/Cursor.h"
#include "platform/runner/UiPointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// One row of a crosshair table: `add` turns a bare box into the target, and the other two fields
// are what the crosshair must show while it is aimed at.
struct ColourCase {
    const char* name;
    std::function<void(GameObject*)> add;
    Color colour;
    bool border;
};

// Collects the object of each reported tap on top of the interaction scene. The list grows through
// a whole test, so a test that counts taps per case has to clear it before each one.
class AimActionCheckerTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        // A tap that hits nothing is stored as null, so it can be told apart from no tap at all.
        checker->TapAction += [this](const RaycastHit& hit) { taps.push_back(hit.collider() ? hit.collider()->gameObject() : nullptr); };
    }

    // A touch that begins at `from` and ends at `to` two frames later.
    void Swipe(Vector2 from, Vector2 to, int id = 1) {
        // Each phase is queued and stepped on its own, so the checker meets the touch in separate
        // frames as it begins, moves and ends.
        Touchscreen().QueueTouch(id, TouchPhase::Began, from);
        Step();
        Touchscreen().QueueTouch(id, TouchPhase::Moved, to);
        Step();
        Touchscreen().QueueTouch(id, TouchPhase::Ended, to);
        Step();
        Step();
    }

    // Aims at a box made by each case, then at nothing in between.
    void ExpectCrosshair(const std::vector<ColourCase>& cases) {
        for (const ColourCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The box's near face is at z 1.5, which is 1.2 from the ray's start at 0.3 and well
            // inside the reach of 3.
            GameObject* target = MakeBox(c.name, {0, 0, 2});
            c.add(target);
            Step();
            EXPECT_EQ(aimUI->color, c.colour);
            EXPECT_EQ(aimBorderUI->gameObject()->activeSelf(), c.border);
            // The box has to be gone before the next Step, or that frame would still hit it and
            // the reset to a miss could not be checked. It also clears the spot for the next case.
            Object::DestroyImmediate(target);
            Step();  // a miss in between
            EXPECT_EQ(aimUI->color, originalColor);
            EXPECT_FALSE(aimBorderUI->gameObject()->activeSelf());
        }
    }

    std::vector<GameObject*> taps;
};

TEST_F(AimActionCheckerTest, AimedPickupKeepsItsOutlineTweenWhileOtherInteractablesRestartEveryFrame) {
    GameObject* pickup = MakeBox("Spray", {0, 0, 2}, true);
    ItemPickup* p = pickup->AddComponent<ItemPickup>();
    p->maxThickness = 0.01f;
    // The pickup is aimed at for 0.3 s: one 0.2 s tween, which ends at its full width.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Thickness(pickup), 0.01f);
    EXPECT_EQ(aimUI->color, Color(0, 1, 0, 1));
    EXPECT_TRUE(aimBorderUI->gameObject()->activeSelf());

    // Removed at once, since the lamp takes the same place and must be what the ray hits.
    Object::DestroyImmediate(pickup);
    GameObject* lamp = MakeBox("Lamp", {0, 0, 2}, true);
    InterObject* i = lamp->AddComponent<InterObject>();
    i->highlight = true;
    i->maxThickness = 0.01f;
    // Restarted every frame from where it stands, it never gets all the way out.
    StepSeconds(0.3f);
    // The bounds are 50% and 99% of maxThickness: the outline is clearly growing but, unlike the
    // pickup's after the same 0.3 s, has not arrived.
    EXPECT_GT(Thickness(lamp), 0.005f);
    EXPECT_LT(Thickness(lamp), 0.0099f);
    EXPECT_EQ(aimUI->color, Color(1, 1, 1, 1));

    // Looking away tweens it back in.
    camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // With the lamp out of aim nothing restarts the tween, so 0.3 s is enough for it to reach
    // exactly 0.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Thickness(lamp), 0.0f);
    EXPECT_EQ(aimUI->color, originalColor);
    EXPECT_FALSE(aimBorderUI->gameObject()->activeSelf());
}

TEST_F(AimActionCheckerTest, NothingIsHitBeyondThreeUnits) {
    Step();  // the first frame takes the crosshair's colour
    // Both are set to what a miss must not show. The checks below then prove that a frame with no
    // hit writes them back, and do not pass merely because nothing touched them.
    aimUI->color = Color(0.1f, 0.2f, 0.3f, 1);
    aimBorderUI->gameObject()->SetActive(true);
    // The ray starts on the near plane (0.3): a face at 3.5 is 3.2 away.
    GameObject* door = MakeBox("Door", {0, 0, 4});
    door->AddComponent<InterObject>();
    Step();
    EXPECT_EQ(checker->currentHit().collider(), nullptr);
    EXPECT_EQ(aimUI->color, originalColor);
    EXPECT_FALSE(aimBorderUI->gameObject()->activeSelf());
    // A click with nothing in reach is still reported, as one tap without an object.
    Click();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], nullptr);

    door->transform()->SetPosition({0, 0, 3.6f});  // face at 3.1: 2.8 away
    Step();
    EXPECT_NE(checker->currentHit().collider(), nullptr);
    EXPECT_TRUE(aimBorderUI->gameObject()->activeSelf());
}

TEST_F(AimActionCheckerTest, CrosshairColourAndBorderFollowWhatIsAimedAt) {
    const Color yellow(1, 0.92156863f, 0.015686275f, 1);
    // The plain wall has no component to match, yet it is a hit and not a miss: it gets its own
    // grey and no border. The dog, the boss and the coin box share one red.
    const std::vector<ColourCase> cases = {
        {"claw button", [](GameObject* g) { g->AddComponent<ClawButton>(); }, yellow, true},
        {"pickup", [](GameObject* g) { g->AddComponent<ItemPickup>(); }, Color(0, 1, 0, 1), true},
        {"dog", [](GameObject* g) { g->AddComponent<Dog>(); }, Color(1, 0, 0, 1), true},
        {"boss", [](GameObject* g) { g->AddComponent<InspectorController>(); }, Color(1, 0, 0, 1), true},
        {"coin box", [](GameObject* g) { g->AddComponent<CoinBox>(); }, Color(1, 0, 0, 1), true},
        {"wall mark", [](GameObject* g) { g->AddComponent<WallMarkLevel3>(); }, Color(1, 0, 1, 1), true},
        {"door", [](GameObject* g) { g->AddComponent<Openable>(); }, Color(1, 1, 1, 1), true},
        {"plain wall", [](GameObject*) {}, Color(0.5f, 0.5f, 0.5f, 1), false},
    };
    ExpectCrosshair(cases);
}

TEST_F(AimActionCheckerTest, OnAnObjectWithSeveralTargetsTheRuleTableOrderWinsNotTheComponentOrder) {
    const Color yellow(1, 0.92156863f, 0.015686275f, 1);
    // Taking the first component added would give white, magenta, green and red here; the expected
    // colours are green, red, yellow and green. The rows rank the claw button above the pickup,
    // the pickup above both the boss and a plain interactable, and the dog above the wall mark.
    const std::vector<ColourCase> cases = {
        {"interactable then pickup",
         [](GameObject* g) {
             g->AddComponent<InterObject>();
             g->AddComponent<ItemPickup>();
         },
         Color(0, 1, 0, 1), true},
        {"wall mark then dog",
         [](GameObject* g) {
             g->AddComponent<WallMarkLevel3>();
             g->AddComponent<Dog>();
         },
         Color(1, 0, 0, 1), true},
        {"pickup then claw button",
         [](GameObject* g) {
             g->AddComponent<ItemPickup>();
             g->AddComponent<ClawButton>();
         },
         yellow, true},
        {"boss then pickup",
         [](GameObject* g) {
             g->AddComponent<InspectorController>();
             g->AddComponent<ItemPickup>();
         },
         Color(0, 1, 0, 1), true},
    };
    ExpectCrosshair(cases);
}

TEST_F(AimActionCheckerTest, OpenersAndToiletsAreNeverOutlinedButStillShowAsUsable) {
    for (bool toilet : {false, true}) {
        GameObject* lid = MakeBox(toilet ? "Toilet" : "Door", {0, 0, 2}, true);
        // Toilet converts to Openable*, so both kinds run through the same settings and checks.
        Openable* o = toilet ? lid->AddComponent<Toilet>() : lid->AddComponent<Openable>();
        // The same two settings give the lamp in the first test an outline, so the zero thickness
        // below comes from the kind of object and not from its settings.
        o->highlight = true;
        o->maxThickness = 0.01f;
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(Thickness(lid), 0.0f);
        EXPECT_EQ(aimUI->color, Color(1, 1, 1, 1));
        EXPECT_TRUE(aimBorderUI->gameObject()->activeSelf());
        Object::DestroyImmediate(lid);
    }
}

TEST_F(AimActionCheckerTest, WithoutCrosshairImageThePickupIsStillOutlinedAndOthersAreNot) {
    // With no image there is no colour to check, so the border and the outline are the only signs
    // left. The pickup must still get both, and the lamp neither.
    checker->aimUI = nullptr;
    GameObject* pickup = MakeBox("Spray", {0, 0, 2}, true);
    pickup->AddComponent<ItemPickup>()->maxThickness = 0.01f;
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Thickness(pickup), 0.01f);
    EXPECT_TRUE(aimBorderUI->gameObject()->activeSelf());

    Object::DestroyImmediate(pickup);
    // The pickup left the border on. It is switched off by hand so that the last check shows the
    // lamp did not switch it on.
    aimBorderUI->gameObject()->SetActive(false);
    GameObject* lamp = MakeBox("Lamp", {0, 0, 2}, true);
    InterObject* i = lamp->AddComponent<InterObject>();
    i->highlight = true;
    i->maxThickness = 0.01f;
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Thickness(lamp), 0.0f);
    EXPECT_FALSE(aimBorderUI->gameObject()->activeSelf());
}

TEST_F(AimActionCheckerTest, AnOutlinedObjectThatIsDestroyedIsForgotten) {
    GameObject* pickup = MakeBox("Spray", {0, 0, 2}, true);
    pickup->AddComponent<ItemPickup>()->maxThickness = 0.01f;
    // Two frames of aiming make the pickup the outlined object before it is destroyed, and the
    // three frames after it must cope with its absence.
    Step(2);
    Object::Destroy(pickup);
    Step(3);
    EXPECT_EQ(aimUI->color, originalColor);
    // The colour would look right even if an error had been logged on the way, so the log is
    // searched too.
    EXPECT_FALSE(test::Logged("Missing"));
}

TEST_F(AimActionCheckerTest, TouchTapsFollowTheRightHalfAndSwipeRules) {
    struct Case {
        const char* name;
        Vector2 from, to;
        bool tap;
    };
    // The start point alone picks the half, and x 640 already counts as right. A move of 20 pixels
    // is still a tap and 21 is not. The last row breaks both rules, as it starts on the left and
    // travels 600 pixels.
    const std::vector<Case> cases = {
        {"right half, still", {900, 300}, {900, 300}, true},
        {"right half, 20 pixels", {900, 300}, {920, 300}, true},
        {"right half, 21 pixels", {900, 300}, {921, 300}, false},
        {"starts exactly at the middle", {640, 300}, {640, 300}, true},
        {"left half", {639, 300}, {639, 300}, false},
        {"left half ending on the right", {300, 300}, {900, 300}, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        // A new touch id for each case keeps it from continuing an earlier finger.
        Swipe(c.from, c.to, id++);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
    }
}

// The on-screen controls sit over the right half: pressing one works the control alone.
TEST_F(AimActionCheckerTest, AFingerOnAnOnScreenControlIsNoTapButTheLookAreaAndPlainImagesTakeTaps) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Both anchors sit at (0, 0), so `centre` is counted in pixels from that corner of the canvas
    // and can be compared directly with the touch positions below.
    auto widget = [&](const char* name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        go->AddComponent<Image>();
        return go;
    };
    // The look area spans x 640 to 1280 and y 0 to 600. The button, x 1085 to 1235 and y 95 to
    // 245, lies wholly inside it, so a press there has both under the finger and the button must
    // win. The label starts at y 630, above the look area.
    widget("TouchField", {960, 300}, {640, 600})->AddComponent<Vesk::TouchField>();
    widget("JumpButton", {1160, 170}, {150, 150})->AddComponent<Button>();
    widget("Hint", {900, 660}, {200, 60});  // a plain label backing, no control
    struct Case {
        const char* name;
        Vector2 at;
        bool tap;
    };
    // These points are all in the right half and the finger does not move, so the half and
    // distance rules pass in every row. Only what lies under the finger decides.
    const std::vector<Case> cases = {
        {"the JUMP button", {1160, 170}, false},
        {"the look area", {900, 300}, true},
        {"a plain image", {900, 660}, true},
        {"the open view", {1200, 700}, true},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        Swipe(c.at, c.at, id++);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
    }
}

// The start point is kept once and not per finger. Finger 2 begins on the left and records
// nothing, but its lift is measured against finger 1's start, 900 - 100 = 800 pixels, and clears
// the record. Finger 1 then lifts exactly where it began, which alone would be a tap, and reports
// none.
TEST_F(AimActionCheckerTest, OnePressRecordIsSharedByAllFingers) {
    // A right-half press, then a left-half finger that lifts: it ends the right-half press.
    Touchscreen().QueueTouch(1, TouchPhase::Began, {900, 300});
    Step();
    Touchscreen().QueueTouch(2, TouchPhase::Began, {100, 300});
    Step();
    Touchscreen().QueueTouch(2, TouchPhase::Ended, {100, 300});
    Step();
    EXPECT_EQ(taps.size(), 0u);  // 800 pixels from where the press began
    Touchscreen().QueueTouch(1, TouchPhase::Ended, {900, 300});
    Step();
    EXPECT_EQ(taps.size(), 0u);  // the press is used up
}

TEST_F(AimActionCheckerTest, MouseClickCountsAnywhereButNotWhileAFingerIsDown) {
    GameObject* door = MakeBox("Door", {0, 0, 2});
    Mouse::current()->QueuePosition({10, 10});  // the left half does not matter to the mouse
    Click();
    ASSERT_EQ(taps.size(), 1u);
    // The door is hit although the mouse is at (10, 10), because the ray follows the crosshair and
    // not the pointer.
    EXPECT_EQ(taps[0], door);

    // This finger is on the left half and cannot tap by itself. The list is not cleared, so a size
    // of 1 below is still the first click and the second one was ignored.
    Touchscreen().QueueTouch(1, TouchPhase::Began, {100, 100});
    Step();
    Click();
    EXPECT_EQ(taps.size(), 1u);
}

// The mouse as the platform feeds it: the UI hears the press and the release at once (a quick
// click), and the mouse device reports the press in the next frame.
class MouseOnControlsTest : public AimActionCheckerTest {
protected:
    // The door stands behind whatever the UI shows, so a click that passes through the UI has a
    // known object to report.
    void SetUp() override {
        AimActionCheckerTest::SetUp();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        door = MakeBox("Door", {0, 0, 2});
    }
    void TearDown() override {
        // The lock state is set through a static call and belongs to no scene object, so it is put
        // back here before the next test can inherit it.
        Cursor::SetLockState(CursorLockMode::None);
        AimActionCheckerTest::TearDown();
    }
    GameObject* Widget(const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        go->AddComponent<Image>();
        return go;
    }
    // No frame runs until the last line, so a button's onClick has already been called when the
    // checker first sees the press. UiPointer::MousePoint gives the point the UI hears; for a
    // locked cursor the tests below expect that to be the crosshair, whatever `at` says.
    void ClickAt(Vector2 at) {
        Mouse::current()->QueuePosition(at);
        UiPointer::Move(kMousePointerId, UiPointer::MousePoint(at));
        Mouse::current()->QueueButton(MouseButton::Left, true);
        UiPointer::Down(kMousePointerId, UiPointer::MousePoint(at));
        Mouse::current()->QueueButton(MouseButton::Left, false);
        UiPointer::Up(kMousePointerId, UiPointer::MousePoint(at));
        Step(2);
    }

    GameObject* canvasObject = nullptr;
    GameObject* door = nullptr;
};

TEST_F(MouseOnControlsTest, AClickOnAControlWorksOnlyThatControlAndALockedClickIsAtTheCrosshair) {
    // The screen is 1280 x 720: the crosshair sits at (640, 360).
    int jumps = 0;
    Widget("JumpButton", {1160, 170}, {150, 150})->AddComponent<Button>()->onClick += [&] { ++jumps; };
    Widget("TouchField", {300, 300}, {400, 400})->AddComponent<Vesk::TouchField>();
    Widget("Hint", {900, 660}, {200, 60});  // a plain label backing, no control
    struct Case {
        const char* name;
        bool locked;
        Vector2 at;
        bool tap;
        // The count is never reset between rows: the first row raises it to 1, and the later rows
        // must leave it there.
        int jumps;  // presses of the button so far
    };
    // In the locked rows the click counts at (640, 360). The look area ends at x 500 and the other
    // widgets lie elsewhere too, so both rows tap the door, and the button under the hidden
    // pointer stays silent.
    const std::vector<Case> cases = {
        {"the button", false, {1160, 170}, false, 1},
        {"the look area", false, {300, 300}, true, 1},
        {"a plain image", false, {900, 660}, true, 1},
        {"the open view", false, {1000, 400}, true, 1},
        {"locked, the hidden pointer over the button", true, {1160, 170}, true, 1},
        {"locked, the hidden pointer over the open view", true, {1000, 400}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cursor::SetLockState(c.locked ? CursorLockMode::Locked : CursorLockMode::None);
        taps.clear();
        ClickAt(c.at);
        // This has to stop the test on a mismatch, because taps[0] is read next.
        ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
        if (c.tap) {
            EXPECT_EQ(taps[0], door);
        }
        EXPECT_EQ(jumps, c.jumps);
    }

    // A control under the crosshair takes the locked click.
    Widget("CentreButton", {640, 360}, {100, 100})->AddComponent<Button>()->onClick += [&] { ++jumps; };
    Cursor::SetLockState(CursorLockMode::Locked);
    taps.clear();
    // The pointer is over the open view, but the locked click lands on the new button, which
    // covers x 590 to 690 and y 310 to 410. The count therefore goes from 1 to 2 with no tap.
    ClickAt({1000, 400});
    EXPECT_EQ(taps.size(), 0u);
    EXPECT_EQ(jumps, 2);
}

TEST_F(MouseOnControlsTest, AButtonThatHidesItsPanelWhenClickedIsStillNoTap) {
    // The pause panel's Resume: the click closes the panel before the frame sees the press.
    GameObject* panel = Widget("Panel", {640, 360}, {800, 500});
    GameObject* resume = Widget("Resume", {400, 200}, {200, 60}, panel);
    // The panel is already inactive when the frame runs, so a search for a control at that moment
    // would find none and count a tap. What matters is what the press landed on.
    resume->AddComponent<Button>()->onClick += [panel] { panel->SetActive(false); };
    ClickAt({240 + 400, 110 + 200});  // the panel's corner is at (240, 110)
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(taps.size(), 0u);
    // The next click on the open view is a tap again.
    ClickAt({240 + 400, 110 + 200});
    // The same point is now free, so the earlier press on the button must not swallow this click
    // as well.
    EXPECT_EQ(taps.size(), 1u);
}

}  // namespace
