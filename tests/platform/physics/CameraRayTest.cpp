#include "EngineTest.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

using CameraRayTest = test::EngineTest;

// The aiming ray of the game: from the camera through the middle of the screen.
TEST_F(CameraRayTest, ScreenCentreRayOfATurnedCameraHitsWhatItLooksAt) {
    GameObject* box = GameObject::Create("Target");
    box->transform()->SetPosition({5, 1.5f, 0});
    box->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    GameObject* decoy = GameObject::Create("Decoy");
    decoy->transform()->SetPosition({0, 1.5f, 5});
    decoy->AddComponent<BoxCollider>();

    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 1.5f, 0});
    eye->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    Camera* camera = eye->AddComponent<Camera>();

    Ray ray = camera->ScreenPointToRay(Vector3(Screen::width() / 2.0f, Screen::height() / 2.0f, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 10.0f));
    EXPECT_EQ(hit.collider()->gameObject(), box);
    // The ray starts on the near plane, as engines do.
    EXPECT_NEAR(hit.distance, 4.5f - camera->nearClipPlane, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));  // beyond the limit

    // A point off the centre leaves the box.
    Ray high = camera->ScreenPointToRay(Vector3(Screen::width() / 2.0f, static_cast<float>(Screen::height()), 0));
    EXPECT_FALSE(Physics::Raycast(high, hit, 10.0f));
}

}  // namespace
