/*
 * Checks that row and column layout groups place a panel's children by padding, spacing and
 * alignment, and that a panel's position and size can be tweened. The fixture puts one panel on
 * the test canvas; a layout test adds a group and some slots to it, then steps a frame so that the
 * layout runs before anything is measured. Positions are compared by lower-left world corners,
 * which on the overlay canvas are screen pixels.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/tween/Tween.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

class LayoutGroupTest : public test::UITest {
protected:
    RectTransform* panel = nullptr;
    void SetUp() override {
        test::UITest::SetUp();
        panel = MakeImage("SlotPanel", canvas->transform(), {640, 60}, {600, 100})->rectTransform();
    }
    RectTransform* Slot(const char* name, Vector2 size) {
        return MakeImage(name, panel->transform(), {0, 0}, size)->rectTransform();
    }
    Vector3 BottomLeft(RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return c[0];
    }
};

TEST_F(LayoutGroupTest, RowPlacesChildrenInOrderWithPaddingAndSpacing) {
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 10, 10, 10};
    row->spacing = 5.0f;
    RectTransform* a = Slot("A", {80, 80});
    RectTransform* b = Slot("B", {80, 80});
    RectTransform* hidden = Slot("Hidden", {80, 80});
    hidden->gameObject()->SetActive(false);
    RectTransform* c = Slot("C", {40, 80});
    Step();
    // The panel spans x 340..940 and y 10..110.
    EXPECT_EQ(BottomLeft(a), Vector3(350, 20, 0));
    // One slot and one gap take 80 + 5, so the starts are 350, 435 and 520.
    EXPECT_EQ(BottomLeft(b), Vector3(435, 20, 0));
    EXPECT_EQ(BottomLeft(c), Vector3(520, 20, 0));  // the inactive slot takes no room
    // With B gone, the next layout closes the gap and C moves from 520 to 435.
    Object::DestroyImmediate(b->gameObject());
    Step();
    EXPECT_EQ(BottomLeft(c), Vector3(435, 20, 0));
}

TEST_F(LayoutGroupTest, AlignmentCentresTheChildren) {
    auto* row = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Slot("A", {100, 50});
    RectTransform* b = Slot("B", {100, 50});
    Step();
    // The row is 200 wide in a panel of 600, so it starts (600 - 200) / 2 = 200 past the left edge
    // at 340. Vertically, (100 - 50) / 2 = 25 is added to 10.
    EXPECT_EQ(BottomLeft(a), Vector3(540, 35, 0));
    EXPECT_EQ(BottomLeft(b), Vector3(640, 35, 0));
}

TEST_F(LayoutGroupTest, ColumnStacksFromTheTop) {
    panel->SetSizeDelta({200, 400});
    panel->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10.0f;
    RectTransform* a = Slot("A", {50, 100});
    RectTransform* b = Slot("B", {50, 100});
    Step();
    // The panel spans y -140..260 around its centre at 60.
    EXPECT_EQ(BottomLeft(a), Vector3(540, 160, 0));
    EXPECT_EQ(BottomLeft(b), Vector3(540, 50, 0));
}

TEST_F(LayoutGroupTest, AnchoredPositionAndSizeTween) {
    Tween::AnchorPos(panel, {100, 200}, 0.25f);
    Tween::SizeDelta(panel, {300, 50}, 0.25f);
    // 15 frames of 1/60 s cover the 0.25 s of both tweens, which run side by side on one panel.
    Step(15);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(100, 200));
    EXPECT_EQ(panel->sizeDelta(), Vector2(300, 50));
}

}  // namespace
