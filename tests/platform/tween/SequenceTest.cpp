/*
 * Checks how a Sequence lays tweens, pauses and callbacks on one timeline and plays them. Each
 * test builds a sequence on the fixture's transform, advances the engine with Step at 60 frames
 * per second, and compares the transform and the recorded callbacks with the expected moment. Once
 * added, a child runs on its sequence's clock and no longer on its own, which also decides what
 * Kill and TotalActive see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class SequenceTest : public test::EngineTest {
protected:
    Transform* t = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        // The base fixture is set up first, so the object is created in the engine state it
        // prepares.
        test::EngineTest::SetUp();
        t = GameObject::Create("Boss")->transform();
    }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
    Sequence s = Sequence::Create();
    // Timeline: move y 0 to 0.5 s with the scale joined at 0, pause to 1.0, "call" at 1.0, move z
    // to 1.5. InsertCallback takes an absolute time, so "quarter" fires at 0.25 although it is
    // added last.
    s.Append(Tween::LocalMoveY(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("up"); }))
        .Join(Tween::ScaleX(t, 2.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("call"); })
        .Append(Tween::LocalMoveZ(t, 4.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .OnComplete([&] { log.push_back("done"); });
    // 0.5 + 0.5 + 0.5; the joined scale runs beside the first move and adds nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(15);
    EXPECT_NEAR(t->localPosition().y, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter"}));
    Step(45);  // 1.0 s: the interval is over
    EXPECT_FLOAT_EQ(t->localPosition().y, 3.0f);
    EXPECT_NEAR(t->localPosition().z, 0.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "up", "call"}));
    Step(15);
    EXPECT_NEAR(t->localPosition().z, 2.0f, 1e-3f);
    Step(15);
    EXPECT_FLOAT_EQ(t->localPosition().z, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "up", "call", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildTweensAreDrivenByTheSequenceOnly) {
    Sequence s = Sequence::Create();
    Tween child = Tween::LocalMoveX(t, 1.0f, 0.5f);
    s.AppendInterval(1.0f).Append(child);
    EXPECT_EQ(Tween::TotalActive(), 1);  // the sequence alone
    // 55 frames is about 0.92 s, still inside the pause; running by itself, the child would have
    // finished after 30.
    Step(55);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f);
    Step(35);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRunCallbacksAgain) {
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3);
    // 45 frames is 0.75 s, one and a half loops of 0.5 s, so the callback at the loop's end has
    // run once.
    Step(45);  // into the second loop
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
    EXPECT_EQ(calls, 1);
    Step(45);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingTheTargetsTweensLeavesSequencesAlone) {
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(t, 1.0f, 0.5f));
    Step(2);
    // The child belongs to the sequence, and the sequence has no target of its own, so Kill finds
    // nothing to stop.
    EXPECT_EQ(Tween::Kill(t), 0);
    Step(30);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.0f);
}

TEST_F(SequenceTest, ChildOnADestroyedObjectIsSkippedAndTheRestPlays) {
    Transform* other = GameObject::Create("Dog")->transform();
    bool done = false;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(other, 1.0f, 0.5f)).Append(Tween::LocalMoveX(t, 2.0f, 0.5f)).OnComplete([&] { done = true; });
    Step(5);
    Object::Destroy(other->gameObject());
    // 65 frames in all cover both 0.5 s moves, so the second still plays in full and OnComplete
    // runs.
    Step(60);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(SequenceTest, CompletingASequenceRunsItsRemainingStepsInOrder) {
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveY(t, 3.0f, 1.0f))
        .AppendCallback([&] { log.push_back("middle"); })
        .Append(Tween::LocalMoveY(t, 0.0f, 1.0f))
        .SetTarget(t)
        .OnComplete([&] { log.push_back("end"); });
    Step(10);
    // SetTarget is what lets Kill find the sequence. Completing it plays the rest in order, so y
    // ends at the last move's 0 and not at the first one's 3.
    Tween::Kill(t, true);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"middle", "end"}));
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Sequence::Create();
    inner.Append(Tween::LocalMoveX(t, 1.0f, 0.25f)).Append(Tween::LocalMoveX(t, 2.0f, 0.25f));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.5f).Append(inner).Append(Tween::LocalMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear));
    Step(60);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    Step(15);
    // The last move reads its start when its turn comes, at 1.0 s, where the inner sequence left x
    // at 2: halfway is 2 + (5 - 2) * 0.5 = 3.5.
    EXPECT_NEAR(t->localPosition().x, 3.5f, 1e-3f);
    Step(15);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
}

}  // namespace
