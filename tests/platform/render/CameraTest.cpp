/*
 * Checks the camera's conversions between world, screen and viewport, the choice of the main
 * camera, the field of view tween and the matrices. Expected values follow from simple angles:
 * half the vertical field of view reaches the top edge, and its tangent gives the visible half
 * height per unit of depth. Each test builds its cameras through MakeCamera in a fresh scene.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class CameraTest : public test::EngineTest {
protected:
    // The tag defaults to the one Camera::main looks for, so a test passes another tag only when
    // it wants a camera that ranks behind the tagged ones.
    Camera* MakeCamera(const char* name, Vector3 position = Vector3::zero(), const char* tag = "MainCamera") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenCentreRayLooksStraightAhead) {
    Camera* cam = MakeCamera("Eye", {1, 2, 3});
    // A yaw of 90 degrees turns forward from +z to +x. The ray therefore starts 0.3 further along
    // x, the near plane distance, and not at the camera's position.
    cam->transform()->SetEulerAngles({0, 90, 0});
    Ray ray = cam->ScreenPointToRay(Vector3(Screen::width() / 2.0f, Screen::height() / 2.0f, 0.0f));
    EXPECT_NEAR(Vector3::Angle(ray.direction, Vector3::right()), 0.0f, 0.01f);
    EXPECT_EQ(ray.origin, Vector3(1 + 0.3f, 2, 3));  // on the near plane
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
}

TEST_F(CameraTest, RayThroughTheTopEdgeIsHalfTheFieldOfViewUp) {
    Camera* cam = MakeCamera("Eye");
    cam->fieldOfView = 60.0f;
    Ray ray = cam->ScreenPointToRay(Vector3(Screen::width() / 2.0f, static_cast<float>(Screen::height()), 0.0f));
    EXPECT_NEAR(Vector3::Angle(ray.direction, Vector3::forward()), 30.0f, 0.01f);
    EXPECT_GT(ray.direction.y, 0.0f);  // y grows upward on screen
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    Camera* cam = MakeCamera("Eye", {0, 1, -5});
    cam->transform()->SetEulerAngles({10, 20, 0});
    // The z of a screen point holds the depth in world units, and without it the way back could
    // not tell how far along the ray the point lies.
    for (Vector3 p : {Vector3(0, 1, 5), Vector3(-2, 3, 4), Vector3(1, -1, 20)}) {
        Vector3 screen = cam->WorldToScreenPoint(p);
        Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 7.0f;
    Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, Screen::width() / 2.0f, 1e-2f);
    EXPECT_NEAR(s.y, Screen::height() / 2.0f, 1e-2f);
    // Depth is measured along the camera's forward axis, so 7 units straight ahead reads as 7.
    EXPECT_NEAR(s.z, 7.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportCornersSpanTheFrustum) {
    Camera* cam = MakeCamera("Eye");
    cam->fieldOfView = 90.0f;
    float aspect = cam->aspect();
    // At 90 degrees the half height equals the depth, since tan 45 is 1. Depth 1 puts the lower
    // left corner at (-aspect, -1), and depth 2 doubles the upper right one.
    EXPECT_EQ(cam->ViewportToWorldPoint({0, 0, 1}), Vector3(-aspect, -1, 1));
    EXPECT_EQ(cam->ViewportToWorldPoint({1, 1, 2}), Vector3(2 * aspect, 2, 2));
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;
    // In orthographic mode the half height is the set size, 3, at any depth, and even a ray from
    // the screen corner runs parallel to forward.
    EXPECT_EQ(cam->ViewportToWorldPoint({1, 0.5f, 4}), Vector3(3 * aspect, 0, 4));
    EXPECT_EQ(cam->ScreenPointToRay({0, 0, 0}).direction, Vector3::forward());
}

TEST_F(CameraTest, MainIsTheTaggedCameraWithTheHighestDepth) {
    Camera* low = MakeCamera("Low");
    Camera* high = MakeCamera("High");
    Camera* untagged = MakeCamera("Cutscene", {}, "Untagged");
    // Given the greatest depth on purpose: the tag has to count before the depth.
    untagged->depth = 10.0f;
    high->depth = 1.0f;
    EXPECT_EQ(Camera::main(), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::main(), low);
    low->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), untagged);  // no tagged camera left: the first enabled one
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Disabled cameras and those on inactive objects are not listed, though all three still exist.
    EXPECT_EQ(Camera::allCameras().size(), 0u);
}

TEST_F(CameraTest, FieldOfViewTweens) {
    Camera* cam = MakeCamera("Eye");
    Tween::FieldOfView(cam, 75.0f, 0.3f);
    // 18 frames of 1/60 s are exactly the tween's 0.3 s.
    Step(18);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 75.0f);
}

TEST_F(CameraTest, MatricesMapTheViewToClipSpace) {
    Camera* cam = MakeCamera("Eye", {0, 0, -10});
    // The view matrix stands on the right because it is applied first: world to camera, then
    // camera to clip space. The origin lies 10 units ahead, so it must land in the middle with a
    // depth strictly between -1 and 1.
    Matrix4x4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    Vector3 centre = clip.MultiplyPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    Vector3 up = clip.MultiplyPoint(Vector3(0, 1, 0));
    EXPECT_GT(up.y, 0.0f);
}

}  // namespace
