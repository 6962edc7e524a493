/*
 * Drives the Animation component through engine steps and checks when a clip starts, ends, loops
 * or hands over to a queued one. Counts of steps stand for time at 60 steps a second, so a 0.5 s
 * clip lasts 30 steps.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

class AnimationTest : public test::EngineTest {
protected:
    Animation* Make(bool playAutomatically) {
        GameObject* go = GameObject::Create("Door");
        // The object stays inactive while it is set up, so that the clips and playAutomatically
        // are in place when activation reads them.
        go->SetActive(false);
        auto* a = go->AddComponent<Animation>();
        a->clips = {{"Open", 0.5f, WrapMode::Default}, {"Idle", 1.0f, WrapMode::Loop}, {"Close", 0.25f, WrapMode::Default}};
        a->clip = "Open";
        a->playAutomatically = playAutomatically;
        go->SetActive(true);
        return a;
    }
};

TEST_F(AnimationTest, DefaultClipPlaysOnceForItsLength) {
    Animation* a = Make(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->Play());
    EXPECT_TRUE(a->IsPlaying("Open"));
    Step(29);
    EXPECT_TRUE(a->isPlaying());
    Step();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenTheObjectBecomesActive) {
    Animation* a = Make(true);
    EXPECT_TRUE(a->IsPlaying("Open"));
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, ClipsByNameLoopsQueuesAndStops) {
    Animation* a = Make(false);
    EXPECT_FALSE(a->Play("Dance"));
    EXPECT_TRUE(a->Play("Idle"));
    // Over three rounds of the one-second clip, so only looping can keep it playing.
    Step(200);
    EXPECT_TRUE(a->IsPlaying("Idle"));
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    a->Play("Open");
    a->PlayQueued("Close");
    // 30 steps finish Open, and the queued Close then needs 15 more for its 0.25 s.
    Step(30);
    EXPECT_TRUE(a->IsPlaying("Close"));
    Step(15);
    EXPECT_FALSE(a->isPlaying());
    a->Play("Idle");
    a->Stop("Open");  // not the one playing
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->playingClip(), "Idle");
}

}  // namespace
