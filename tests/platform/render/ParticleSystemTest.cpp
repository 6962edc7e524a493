/*
 * Checks the life of a particle effect: playing, emitting, pausing, stopping, clearing and passing
 * these on to children. Playing and emitting are separate states, because an effect can stop
 * giving out particles while the old ones still fly. The tests advance time and compare the
 * particle count with rate times lifetime, 10 per second for 1 second unless a test changes it.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    // The object is inactive while the component is added and set up, so the effect wakes with
    // these values. On an active object it could wake before playOnAwake was set.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Spray");
        go->SetActive(false);
        auto* p = go->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        p->emissionRate = 10.0f;
        p->startLifetime = 1.0f;
        go->SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, RateAndLifetimeSetHowManyLive) {
    ParticleSystem* p = Make();
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isEmitting());
    StepSeconds(0.5f);
    // 10 per second for 0.5 s gives 5. Later the count levels off at 10 * 1 s = 10, and the margin
    // of 1 covers a birth or death on the edge of a frame.
    EXPECT_NEAR(p->particleCount(), 5, 1);
    StepSeconds(2.0f);
    EXPECT_NEAR(p->particleCount(), 10, 1);  // as many die as are born
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUntilTheyDieAndClearRemovesThem) {
    ParticleSystem* p = Make();
    p->Play();
    StepSeconds(1.0f);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    EXPECT_GT(p->particleCount(), 0);
    // After Stop the effect is neither playing nor stopped until its last particle is gone.
    // Waiting 1.1 s outlasts the lifetime of 1 s.
    EXPECT_FALSE(p->isStopped());
    StepSeconds(1.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());
    p->Play();
    StepSeconds(0.5f);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneCycleEffectStopsByItselfAfterItsLastParticle) {
    ParticleSystem* p = Make();
    p->loop = false;
    p->duration = 0.5f;
    p->bursts = {{0.0f, 20}};
    p->Play();
    // The burst at time 0 comes out within Play itself, before any time has passed.
    EXPECT_EQ(p->particleCount(), 20);
    StepSeconds(0.6f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // its particles still fly
    // Emission ends at 0.5 s, so the last particle dies by 1.5 s. This step brings the total to
    // 1.6 s.
    StepSeconds(1.0f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndDeactivationClearTheEffect) {
    ParticleSystem* p = Make(true);
    EXPECT_TRUE(p->isPlaying());
    StepSeconds(0.5f);
    // Deactivation drops live particles at once, unlike a plain Stop.
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, EmitIsCappedByMaxParticlesAndPauseFreezes) {
    ParticleSystem* p = Make();
    p->maxParticles = 15;
    // Emit works without Play, but 40 are cut to the limit of 15.
    p->Emit(40);
    EXPECT_EQ(p->particleCount(), 15);
    p->Play();
    p->Pause();
    // Three seconds are far beyond the lifetime, so an unchanged count shows that ageing stands
    // still too.
    StepSeconds(3.0f);
    EXPECT_EQ(p->particleCount(), 15);
    EXPECT_TRUE(p->isPaused());
    p->Play();
    StepSeconds(1.1f);
    // The 15 were born together and die together 1 s after resuming, and by then the rate has
    // replaced few of them.
    EXPECT_LT(p->particleCount(), 15);
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParent) {
    ParticleSystem* parent = Make();
    GameObject* child = GameObject::Create("Sparks", parent->transform());
    auto* c = child->AddComponent<ParticleSystem>();
    c->playOnAwake = false;
    parent->Play();
    EXPECT_TRUE(c->isPlaying());
    // With false the stop stays with the parent. The later call without an argument includes the
    // children, even though the parent has already been stopped.
    parent->Stop(false);
    EXPECT_TRUE(c->isPlaying());
    parent->Stop();
    EXPECT_FALSE(c->isPlaying());
}

}  // namespace
