/*
 * Checks how the event system turns raw pointer and gamepad input into events on widgets. Tests
 * place widgets on a canvas, feed PointerDown, PointerMove and PointerUp by pointer id, and
 * compare the shared log with the expected order of handler calls. A press picks the topmost
 * widget, and that widget keeps the pointer until release. The later tests drive the selection
 * through buttons, Navigate, Submit and SelectFirst.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The log, the canvas and the helpers that make widgets come from the base fixture; its pads write
// their events to the log as "Name.event".
class EventSystemTest : public test::UITest {};

TEST_F(EventSystemTest, PressOnOverlappingWidgetsReachesTheTopmostAndItsDragFollowsIt) {
    // Positions are widget centres, so Back covers 100 to 300 on both axes and the press at (260,
    // 260) lies on both pads.
    test::PointerProbe* back = MakePad("Back", {200, 200}, {200, 200});
    test::PointerProbe* front = MakePad("Front", {250, 250}, {200, 200});  // later sibling: drawn on top
    (void)back;
    EventSystem::PointerDown(0, {260, 260});
    EXPECT_EQ(log, (Log{"Front.down"}));
    EventSystem::PointerMove(0, {262, 263});  // under the drag threshold
    EXPECT_EQ(log, (Log{"Front.down"}));
    EventSystem::PointerMove(0, {150, 150});  // over Back only now
    EXPECT_EQ(log, (Log{"Front.down", "Front.begin", "Front.drag"}));
    // The delta counts from the previous move, not from the press: (150, 150) - (262, 263).
    EXPECT_EQ(front->lastDelta, Vector2(-112, -113));
    EventSystem::PointerMove(0, {900, 600});  // off every widget
    EventSystem::PointerUp(0, {900, 600});
    // The pressed widget still gets its last drag, the up and the end although the pointer is off
    // it; the click is missing because the release was elsewhere.
    EXPECT_EQ(log, (Log{"Front.down", "Front.begin", "Front.drag", "Front.drag", "Front.up", "Front.end"}));
    EXPECT_EQ(front->lastPosition, Vector2(900, 600));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedWidget) {
    MakePad("A", {100, 100}, {100, 100});
    MakePad("B", {400, 100}, {100, 100});
    EventSystem::PointerDown(-1, {100, 100});
    // A release 5 units from the press is still inside A, which spans 50 to 150, so it clicks.
    EventSystem::PointerUp(-1, {105, 100});
    EXPECT_EQ(log, (Log{"A.down", "A.up", "A.click"}));
    log.clear();
    EventSystem::PointerDown(-1, {100, 100});
    EventSystem::PointerUp(-1, {400, 100});  // released over B: no click anywhere
    EXPECT_EQ(log, (Log{"A.down", "A.up"}));
}

// Only drags: the panel beneath the button takes them.
class DragOnly : public Behaviour, public IDragHandler {
public:
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
};

// Presses and clicks, no drags.
class PressOnly : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Has to be set before the first press, because the handlers use it without a check.
    Log* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("Item.down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("Item.up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("Item.click"); }
};

TEST_F(EventSystemTest, DragTakenByAParentEndsThePressOfTheWidgetUnderIt) {
    Image* panel = MakeImage("List", canvas->transform(), {300, 300}, {300, 300});
    auto* dragger = panel->gameObject()->AddComponent<DragOnly>();
    // A child's position counts from its parent's corner: (150, 150) in a 300 wide panel is the
    // panel's centre, (300, 300) on the canvas.
    Image* item = MakeImage("Item", panel->transform(), {150, 150}, {100, 100});
    item->gameObject()->AddComponent<PressOnly>()->log = &log;
    EventSystem::PointerDown(0, {300, 300});
    // A 40 unit move passes the drag threshold. Item has no drag handler, so the drag goes to the
    // panel above it in the hierarchy.
    EventSystem::PointerMove(0, {300, 340});
    // Back over Item, where a plain press would have clicked; the up must also appear only once in
    // the log.
    EventSystem::PointerUp(0, {300, 300});
    EXPECT_EQ(log, (Log{"Item.down", "Item.up"}));  // no click after the list was dragged
    EXPECT_EQ(dragger->drags, 1);
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    Canvas* top = MakeCanvas("Popup", 5);
    // Made before "Game", so the sorting order of 5 alone has to put it on top.
    MakePad("Popup", {300, 300}, {100, 100}, top->transform());
    MakePad("Game", {300, 300}, {100, 100});  // later, but on the lower canvas
    EventSystem::PointerDown(0, {300, 300});
    EXPECT_EQ(log, (Log{"Popup.down"}));
}

TEST_F(EventSystemTest, PointersPassThroughWidgetsThatDoNotStopThem) {
    MakePad("Under", {300, 300}, {100, 100});
    test::PointerProbe* glass = MakePad("Glass", {300, 300}, {100, 100});
    glass->GetComponent<Image>()->raycastTarget = false;
    EventSystem::PointerDown(0, {300, 300});
    EXPECT_EQ(log, (Log{"Under.down"}));
    // Finishes the first press before the log is cleared, so its up and click do not mix with the
    // second half.
    EventSystem::PointerUp(0, {300, 300});
    log.clear();

    // Turned back on so that the canvas group is the only thing letting the pointer through.
    glass->GetComponent<Image>()->raycastTarget = true;
    glass->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EventSystem::PointerDown(0, {300, 300});
    EXPECT_EQ(log, (Log{"Under.down"}));
}

TEST_F(EventSystemTest, AGraphicWithoutAHandlerStopsThePointerAndItsParentHandlesIt) {
    test::PointerProbe* field = MakePad("Field", {300, 300}, {300, 300});
    MakeImage("Label", field->transform(), {150, 150}, {50, 50});  // child graphic in the middle
    MakeImage("Cover", canvas->transform(), {600, 600}, {100, 100});
    EventSystem::PointerDown(0, {300, 300});
    // Label is hit first but handles nothing, so the press climbs to its parent Field.
    EXPECT_EQ(log, (Log{"Field.down"}));
    EventSystem::PointerUp(0, {300, 300});
    log.clear();
    // Pointer -1 has not been used in this test, so it is over nothing.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1) == false);
    EventSystem::PointerDown(1, {600, 600});
    EXPECT_TRUE(log.empty());
    // Cover has no handler, nor does anything above it, yet it still counts as being under the
    // pointer.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, TwoFingersWorkTwoWidgetsAtOnce) {
    test::PointerProbe* stick = MakePad("Stick", {200, 200}, {300, 300});
    test::PointerProbe* look = MakePad("Look", {900, 360}, {600, 600});
    EventSystem::PointerDown(0, {200, 200});
    EventSystem::PointerDown(1, {900, 360});
    // Each pointer keeps its own last position and pressed widget, so the deltas below do not mix
    // although the moves alternate.
    EventSystem::PointerMove(0, {260, 200});
    EventSystem::PointerMove(1, {950, 400});
    EXPECT_EQ(stick->lastPointer, 0);
    EXPECT_EQ(stick->lastDelta, Vector2(60, 0));
    EXPECT_EQ(look->lastPointer, 1);
    EXPECT_EQ(look->lastDelta, Vector2(50, 40));
    EventSystem::PointerUp(0, {260, 200});
    EventSystem::PointerMove(1, {960, 400});
    // Released over itself after a drag of its own: it still counts as a click.
    EXPECT_EQ(log, (Log{"Stick.down", "Look.down", "Stick.begin", "Stick.drag", "Look.begin", "Look.drag", "Stick.up",
                        "Stick.click", "Stick.end", "Look.drag"}));
    // Stops the test before the next line reads through a null pointer.
    ASSERT_NE(EventSystem::pointerData(1), nullptr);
    // The press position stays where the finger went down, whatever moves follow.
    EXPECT_EQ(EventSystem::pointerData(1)->pressPosition, Vector2(900, 360));
    EXPECT_EQ(EventSystem::pointerData(0), nullptr);  // a lifted finger is forgotten
}

TEST_F(EventSystemTest, DestroyingThePressedWidgetMidDragIsHarmless) {
    test::PointerProbe* pad = MakePad("Pad", {200, 200}, {100, 100});
    EventSystem::PointerDown(0, {200, 200});
    EventSystem::PointerMove(0, {240, 200});
    // Removes the widget while the pointer is still held, so the move and release that follow have
    // no receiver; they must add no events and log no errors.
    Object::DestroyImmediate(pad->gameObject());
    EventSystem::PointerMove(0, {260, 200});
    EventSystem::PointerUp(0, {260, 200});
    EXPECT_EQ(log, (Log{"Pad.down", "Pad.begin", "Pad.drag"}));
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(EventSystemTest, PressingAButtonSelectsItAndPressingNothingClearsTheSelection) {
    Image* image = MakeImage("Play", canvas->transform(), {300, 300}, {100, 50});
    auto* button = image->gameObject()->AddComponent<Button>();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EventSystem::PointerDown(-1, {300, 300});
    EXPECT_EQ(es->currentSelectedGameObject(), button->gameObject());
    // While held, the button shows Pressed even though it is already selected; Selected shows only
    // after the release.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    EventSystem::PointerUp(-1, {300, 300});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    // The button covers 250 to 350 across, so this press hits nothing and clears the selection.
    EventSystem::PointerDown(-1, {1000, 100});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, GamepadNavigationMovesTheSelectionAndSubmitPresses) {
    auto make = [&](const char* name, Vector2 at) {
        return MakeImage(name, canvas->transform(), at, {100, 50})->gameObject()->AddComponent<Button>();
    };
    Button* left = make("Left", {300, 300});
    Button* right = make("Right", {600, 300});
    Button* below = make("Below", {300, 100});
    // Slightly higher than the others in its row, yet still reached by moving right.
    Button* far = make("Far", {1000, 320});
    int pressed = 0;
    far->onClick += [&] { ++pressed; };
    EventSystem* es = EventSystem::current();
    es->firstSelectedGameObject = left->gameObject();
    Step();  // the event system starts with its first selection
    EXPECT_EQ(es->currentSelectedGameObject(), left->gameObject());
    es->Navigate(MoveDirection::Right);
    EXPECT_EQ(es->currentSelectedGameObject(), right->gameObject());  // the nearer one to the right
    es->Navigate(MoveDirection::Right);
    EXPECT_EQ(es->currentSelectedGameObject(), far->gameObject());
    es->Submit();
    EXPECT_EQ(pressed, 1);
    // Goes back to Left, because Below lies straight under it; y grows upwards, so 100 is lower
    // than 300.
    es->SetSelectedGameObject(left->gameObject());
    es->Navigate(MoveDirection::Down);
    EXPECT_EQ(es->currentSelectedGameObject(), below->gameObject());
    es->Navigate(MoveDirection::Down);  // nothing further down: stays
    EXPECT_EQ(es->currentSelectedGameObject(), below->gameObject());
}

TEST_F(EventSystemTest, WithNothingSelectedTheFirstPushSelectsTheHighestNavigableWidgetAndMovesNothing) {
    auto make = [&](const char* name, Vector2 at) {
        return MakeImage(name, canvas->transform(), at, {100, 50})->gameObject()->AddComponent<Button>();
    };
    Button* rowRight = make("RowRight", {700, 500});
    Button* rowLeft = make("RowLeft", {300, 500.5f});  // level with RowRight within a pixel
    Button* lower = make("Lower", {100, 300});
    // Locked and Slot are placed above the row on purpose: picking by height alone would choose
    // them, so they prove that unusable widgets are skipped.
    Button* locked = make("Locked", {500, 650});
    locked->interactable = false;
    Button* slot = make("Slot", {600, 700});
    slot->navigation = NavigationMode::None;
    EventSystem* es = EventSystem::current();
    // Lets the event system start; without a first selection set, it must leave the selection
    // empty.
    Step();
    ASSERT_EQ(es->currentSelectedGameObject(), nullptr);

    // Had this push also moved, it would have gone on from the row to Lower.
    es->Navigate(MoveDirection::Down);
    EXPECT_EQ(es->currentSelectedGameObject(), rowLeft->gameObject());  // selected, not moved on
    es->Navigate(MoveDirection::Right);
    EXPECT_EQ(es->currentSelectedGameObject(), rowRight->gameObject());

    // A selection that was hidden counts as none; the scene's first selection wins when usable.
    struct Case {
        const char* name;
        GameObject* first;
        bool firstShown;
        GameObject* selected;
    };
    const std::vector<Case> cases = {
        {"no first selection", nullptr, true, rowLeft->gameObject()},
        {"a usable first selection", lower->gameObject(), true, lower->gameObject()},
        {"a hidden first selection", lower->gameObject(), false, rowLeft->gameObject()},
        {"a locked first selection", locked->gameObject(), true, rowLeft->gameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass begins with RowRight selected, by the navigation above or by the end of the
        // previous pass, so hiding it leaves no usable selection.
        rowRight->gameObject()->SetActive(false);  // drops the selection
        EXPECT_FALSE(es->HasUsableSelection());
        rowRight->gameObject()->SetActive(true);
        // Only the hidden case turns Lower off; the other cases keep it usable.
        lower->gameObject()->SetActive(c.firstShown);
        es->firstSelectedGameObject = c.first;
        EXPECT_TRUE(es->SelectFirst());
        EXPECT_EQ(es->currentSelectedGameObject(), c.selected);
        // Restores the state the next pass expects: RowRight selected and Lower shown.
        es->SetSelectedGameObject(rowRight->gameObject());
        lower->gameObject()->SetActive(true);
    }

    // Nothing navigable: nothing to select.
    es->firstSelectedGameObject = nullptr;
    // Locked and Slot are already out, so these three are the last widgets that could be selected.
    for (Button* b : {rowRight, rowLeft, lower}) b->navigation = NavigationMode::None;
    es->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(es->SelectFirst());
    es->Navigate(MoveDirection::Up);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

}  // namespace
