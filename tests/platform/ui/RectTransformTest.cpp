/*
 * Checks where rectangles end up on a 1280 x 720 canvas, given their anchors, pivot, position and
 * size, and how screen points convert back into them. Child builds a rectangle from those values,
 * and the tests read its world corners, which on an overlay canvas are screen pixels. Later tests
 * change what lies beneath the layout: the screen size, a canvas scaler, or a camera in place of
 * the overlay. Those changes are followed by a Step before the results are read.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

using namespace engine;

namespace {

class RectTransformTest : public test::UITest {
protected:
    // The size is added to the span between the anchors. With equal anchors it is the plain size;
    // with stretched ones it is the difference from the parent's span, so a negative size gives
    // margins. The anchored position is the offset of the pivot from the anchors.
    RectTransform* Child(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                         Vector2 anchored, Vector2 size) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
};

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenInPixels) {
    RectTransform* root = canvas->rectTransform();
    // The rect is in the canvas's own space with its origin at the pivot in the centre, hence -640
    // and -360.
    EXPECT_EQ(root->rect(), Rect(-640, -360, 1280, 720));
    EXPECT_EQ(canvas->transform()->position(), Vector3(640, 360, 0));
    Vector3 corners[4];
    root->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(1280, 720, 0));
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        Vector3 bottomLeft, topRight;  // world corners
    };
    // Two rows traced: the top-right one has its upper right corner at 1280 - 10 and 720 - 10, and
    // its size of 200 x 100 reaches back to (1070, 610). The stretched one is 1280 - 40 = 1240
    // wide about the centre, so it runs from 20 to 1260.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 0}, {690, 385, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 0}, {110, 70, 0}},
        {"top-right with pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 0}, {1270, 710, 0}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 0}, {1260, 710, 0}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 0}, {1280, 80, 0}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Child(c.what, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.size);
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_EQ(corners[0], c.bottomLeft) << c.what;
        EXPECT_EQ(corners[2], c.topRight) << c.what;
        EXPECT_EQ(rt->anchoredPosition(), c.anchored) << c.what;
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Child("Knob", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    rt->transform()->SetPosition({700, 400, 0});  // a screen point on an overlay
    // The anchors meet at the canvas centre (640, 360), so the offset is 700 - 640 and 400 - 360.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(60, 40));
    rt->SetAnchoredPosition({0, 0});
    EXPECT_EQ(rt->transform()->position(), Vector3(640, 360, 0));
}

TEST_F(RectTransformTest, StretchedChildrenFollowAScreenResize) {
    RectTransform* bar = Child("Bar", canvas->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    RectTransform* icon = Child("Icon", bar->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {40, 40});
    Screen::SetSize(800, 600);
    Step();
    Vector3 corners[4];
    bar->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(0, 500, 0));
    EXPECT_EQ(corners[2], Vector3(800, 600, 0));
    icon->GetWorldCorners(corners);
    // The icon is anchored to the middle of the bar's right edge, now (800, 550). Its right side
    // is 10 short of that, and its top is half its height of 40 above.
    EXPECT_EQ(corners[2], Vector3(790, 570, 0));
    EXPECT_EQ(icon->anchoredPosition(), Vector2(-10, 0));
}

TEST_F(RectTransformTest, ScaledCanvasKeepsItsLayoutInReferenceUnits) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {640, 360};
    Step();
    // Both axes agree here: 1280 / 640 and 720 / 360 are 2.
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2.0f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(640, 360));
    RectTransform* rt = Child("Button", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Layout units are doubled on screen: 10 becomes 20, and 10 + 100 becomes 220.
    EXPECT_EQ(corners[0], Vector3(20, 20, 0));
    EXPECT_EQ(corners[2], Vector3(220, 120, 0));
    EXPECT_FLOAT_EQ(scaler->ScaleFor(1280, 1440), 2.0f);   // width wins at match 0
    // For 1280 x 1440 the width ratio is 2 and the height ratio 1440 / 360 = 4; a match of 1 takes
    // the height alone.
    scaler->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler->ScaleFor(1280, 1440), 4.0f);
}

TEST_F(RectTransformTest, ScreenPointsConvertIntoTheRectangle) {
    RectTransform* rt = Child("Stick", canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {160, 160});
    Vector2 local;
    // The point lies outside the rectangle, which spans 120..280 both ways, yet the conversion
    // succeeds. The result is measured from the pivot at (200, 200).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {360, 230}, nullptr, local));
    EXPECT_EQ(local, Vector2(160, 30));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {280, 280}));   // a corner counts
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {281, 200}));
    rt->transform()->SetLocalScale({2, 2, 1});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {360, 230}, nullptr, local));
    // The local point is in the rectangle's unscaled units, so doubling the scale halves it.
    EXPECT_EQ(local, Vector2(80, 15));
}

TEST_F(RectTransformTest, CameraCanvasConvertsThroughTheCamera) {
    GameObject* camObject = GameObject::Create("UICamera");
    auto* cam = camObject->AddComponent<Camera>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    Step();
    RectTransform* rt = Child("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {740, 360}, cam, local));
    // A point 100 pixels right of the centre is still 100 canvas units away; the tolerance covers
    // rounding on the way through the camera.
    EXPECT_NEAR(local.x, 100.0f, 0.05f);
    EXPECT_NEAR(local.y, 0.0f, 0.05f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {700, 400}, cam));
}

}  // namespace
