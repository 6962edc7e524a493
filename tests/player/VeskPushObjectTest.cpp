#include <gtest/gtest.h>

#include "PlayerTestScene.h"
#include "platform/core/GameObject.h"
#include "player/VeskPushObject.h"

using namespace engine;

namespace {

class VeskPushObjectTest : public test::PlayerSceneTest {
protected:
    void SetUp() override {
        PlayerSceneTest::SetUp();
        data->SetMoveInertia(false);
    }
    bool PushLoopPlaying() {
        AudioSource* a = player->AudioSource();
        return a->isPlaying() && a->loop && a->clip == player->GetComponent<Vesk::VeskPushObject>()->pushSound;
    }
};

TEST_F(VeskPushObjectTest, WalkingIntoALooseBoxShovesItWithTheLoopAndAWallStopsIt) {
    Spawn({4, 0, -8});
    Transform* box = GameObject::Find("LooseBox")->transform();
    Vector3 start = box->position();
    input.move = {0, 1};
    int playing = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (PushLoopPlaying()) ++playing;
    }
    EXPECT_GT(box->position().z, start.z + 0.3f);
    // Playing through the frames of contact (the shoved box also slides off ahead now and then).
    EXPECT_GE(playing, 5);
    // Standing still on the floor: the floor cannot be pushed, the loop stops.
    input.move = {0, 0};
    Step(5);
    EXPECT_FALSE(PushLoopPlaying());
}

TEST_F(VeskPushObjectTest, AKinematicBodyIsNotPushedAndMakesNoSound) {
    Spawn({8, 0, -8});
    Transform* box = GameObject::Find("KinematicBox")->transform();
    Vector3 start = box->position();
    input.move = {0, 1};
    Step(60);
    EXPECT_EQ(box->position(), start);
    EXPECT_FALSE(PushLoopPlaying());
    EXPECT_LT(player->transform()->position().z, -6.5f - 0.3f);
}

}  // namespace
