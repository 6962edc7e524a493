/*
 * Checks single tweens from creation to their end: timing, start values, loops, killing, callbacks
 * and waiting coroutines. A test starts tweens on fresh objects or plain variables, advances the
 * engine with Step or StepSeconds, and then reads the values back. Step runs fixed frames of 1/60
 * s, so the expected numbers follow from frame counts, for example 30 frames for a 0.5 s tween.
 * Many callbacks capture locals by reference, so those tweens must be finished or killed before
 * their test's locals go away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class TweenTest : public test::EngineTest {
protected:
    // The returned transform belongs to its GameObject, so callers never delete it.
    Transform* MakeObject(const char* name = "Box", Vector3 position = Vector3::zero()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->transform();
    }
};

TEST_F(TweenTest, MoveReachesItsEndOnTheLastFrameAndCompletesOnce) {
    Transform* t = MakeObject();
    int completed = 0;
    Tween tw = Tween::Move(t, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Step(29);  // 29/60 s
    EXPECT_TRUE(tw.IsActive());
    // 29 of 30 frames are done, so a linear move to 3 stands at 2.9.
    EXPECT_NEAR(t->position().x, 3.0f * 29.0f / 30.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    Step();
    // An exact comparison: the last frame has to land on the end value itself, without rounding
    // left over from the steps.
    EXPECT_EQ(t->position(), Vector3(3, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsActive());
    // The handle still answers after the tween has ended, and tells a finished tween from a
    // running one.
    EXPECT_TRUE(tw.IsComplete());
    // Further frames would expose a second OnComplete call.
    Step(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TweenMadeInUpdateStartsMovingOnTheNextFrame) {
    struct Mover : Behaviour {
        int frames = 0;
        bool done = false;
        void Start() override {
            Tween::LocalMoveY(transform(), 1.0f, 0.25f).OnComplete([this] { done = true; });
        }
        // Tweens advance after Update within a frame, so frame 16, in which the tween ends, is
        // still counted here.
        void Update() override {
            if (!done) ++frames;
        }
    };
    auto* m = GameObject::Create("M")->AddComponent<Mover>();
    Step(40);
    // Made in frame 1, done 15 frames (0.25 s) later, seen by Update one frame after that.
    EXPECT_TRUE(m->done);
    EXPECT_EQ(m->frames, 16);
    EXPECT_FLOAT_EQ(m->transform()->localPosition().y, 1.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform* t = MakeObject();
    Tween::LocalMoveX(t, 1.0f, 1.0f);
    StepSeconds(0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(t->localPosition().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    Transform* t = MakeObject();
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(15);
    t->SetLocalPosition({4, 0, 0});  // moved by something else while the tween waits
    Step(15);                        // the delay is over
    EXPECT_NEAR(t->localPosition().x, 4.0f, 1e-3f);
    Step(30);                        // halfway
    // Halfway from 4 to 10 is 7. Had the start been read at creation, when x was 0, this would be
    // 5.
    EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    Transform* t = MakeObject();
    int completed = 0;
    Tween::Move(t, {0, 5, 0}, 2.0f).OnComplete([&] { ++completed; });
    Tween::Scale(t, 3.0f, 2.0f).SetDelay(1.0f);  // not even started
    Step(10);
    // The delayed scale counts too: completing a tween that has not started still puts its end
    // value in place.
    EXPECT_EQ(Tween::Kill(t, true), 2);
    EXPECT_EQ(t->position(), Vector3(0, 5, 0));
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(completed, 1);
    // 200 frames outlast the 3 s that the delayed scale would have needed, so a tween still alive
    // would show itself.
    Step(200);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
    Transform* t = MakeObject();
    int completed = 0;
    Tween tw = Tween::Move(t, {0, 5, 0}, 1.0f).OnComplete([&] { ++completed; });
    Step(30);
    float y = t->position().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 5.0f);
    // Without the complete flag the tween just stops: no jump to the end and no OnComplete.
    Tween::Kill(t);
    Step(60);
    EXPECT_FLOAT_EQ(t->position().y, y);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillFindsOnlyTheTargetsOwnTweens) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    Tween::Move(a, {1, 0, 0}, 1.0f);
    Tween::Move(b, {1, 0, 0}, 1.0f);
    EXPECT_EQ(Tween::TotalActive(), 2);
    EXPECT_EQ(Tween::Kill(a), 1);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    // Only b's tween is left, since a's was already killed; the return value counts the tweens
    // stopped by this call.
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_EQ(Tween::TotalActive(), 0);
}

TEST_F(TweenTest, TweenOnADestroyedTargetStopsQuietly) {
    Transform* t = MakeObject();
    int completed = 0, killed = 0;
    Tween tw = Tween::Move(t, {5, 0, 0}, 0.5f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(5);
    Object::Destroy(t->gameObject());
    Step(60);
    EXPECT_FALSE(tw.IsActive());
    // Losing the target is neither a completion nor a kill, so neither callback runs and nothing
    // is logged.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 0);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    EXPECT_EQ(Tween::Kill(t, true), 0);
}

TEST_F(TweenTest, GetterThatThrowsOnADeadReferenceStopsQuietly) {
    Ref<Transform> ref = MakeObject();
    // This tween works only through its two functions. They hold the Ref by value, and reading
    // through it once the object is gone throws, which has to end the tween without a log line.
    Tween::To<float>([ref] { return ref->position().x; }, [ref](float v) { ref->SetPosition({v, 0, 0}); }, 1.0f, 1.0f);
    Step(2);
    Object::DestroyImmediate(ref->gameObject());
    Step(10);
    EXPECT_EQ(Tween::TotalActive(), 0);
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(TweenTest, DelayedCallFollowsTheTimeScale) {
    int called = 0;
    Time::SetTimeScale(0.5f);
    Tween::DelayedCall(1.0f, [&] { ++called; });
    // At half speed 1 s of game time takes 120 frames, so after 119 the call is still pending.
    Step(119);
    EXPECT_EQ(called, 0);
    Step();
    EXPECT_EQ(called, 1);
    Step(200);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    Transform* t = MakeObject();
    int called = 0;
    Time::SetTimeScale(0.0f);
    // The final argument puts the call on real time, as SetUpdate(true) does for the move below;
    // with the time scale at 0, game time stands still.
    Tween::DelayedCall(1.0f, [&] { ++called; }, true);
    Tween::MoveX(t, 2.0f, 0.5f).SetUpdate(true);
    Tween::MoveY(t, 2.0f, 0.5f);  // frozen with the game
    Step(60);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(t->position().x, 2.0f);
    EXPECT_FLOAT_EQ(t->position().y, 0.0f);
}

TEST_F(TweenTest, ShakeReturnsToItsStartAndFadesOut) {
    // A fixed seed makes the random offsets the same on every run, so the limits below cannot fail
    // by chance.
    Random::InitState(7);
    Transform* t = MakeObject("Ground", {1, 2, 3});
    std::vector<float> offsets;
    Tween::ShakePosition(t, 1.0f, 0.5f, 10, 90.0f, false, true).OnUpdate([&] {
        offsets.push_back(Vector3::Distance(t->position(), {1, 2, 3}));
    });
    Step(60);
    // The loops below index up to 59, so the test has to stop here if the count differs.
    ASSERT_EQ(offsets.size(), 60u);
    EXPECT_EQ(t->position(), Vector3(1, 2, 3));
    float early = 0, late = 0;
    for (size_t i = 0; i < 20; ++i) early = std::max(early, offsets[i]);
    for (size_t i = 45; i < 60; ++i) late = std::max(late, offsets[i]);
    EXPECT_GT(early, 0.2f);
    // Each axis can be off by up to 0.5, so the farthest corner lies 0.5 * sqrt(3), about 0.866,
    // from the start.
    EXPECT_LE(early, 0.5f * 1.7321f + 1e-4f);  // within the strength box
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(TweenTest, ShakeWithoutFadeKeepsItsStrengthAndSnapsToWholeUnits) {
    Random::InitState(3);
    Transform* t = MakeObject("Ground", {10, 10, 10});
    float late = 0;
    Tween::ShakeLocalPosition(t, 1.0f, 4.0f, 10, 90.0f, true, false).OnUpdate([&] {
        Vector3 p = t->localPosition();
        // Snapping keeps positions on whole units, so rounding x must not change it.
        EXPECT_FLOAT_EQ(p.x, std::round(p.x));
        // Samples only the last part of the shake, where a fading one would have become weak.
        if (Time::frameCount() > 45) late = std::max(late, Vector3::Distance(p, {10, 10, 10}));
    });
    Step(60);
    EXPECT_GT(late, 1.0f);
    EXPECT_EQ(t->localPosition(), Vector3(10, 10, 10));
}

TEST_F(TweenTest, PunchScaleOvershootsTowardThePunchAndSettlesBack) {
    Transform* t = MakeObject();
    // The starting values lie outside the expected range, so the first frame replaces both.
    float maxX = 0, minX = 10;
    Tween::PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.5f, 10, 1.0f).OnUpdate([&] {
        maxX = std::max(maxX, t->localScale().x);
        minX = std::min(minX, t->localScale().x);
    });
    Step(30);
    EXPECT_EQ(t->localScale(), Vector3::one());
    // The peak is the start plus the punch: 1 + 0.1.
    EXPECT_NEAR(maxX, 1.1f, 0.02f);
    EXPECT_LT(minX, 0.95f);  // elasticity 1 swings back past the start
}

TEST_F(TweenTest, YoyoLoopsComeBackAndRestartLoopsJumpBack) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    int steps = 0;
    Tween::LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tween::LocalMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Step(45);  // 0.75 s: a halfway back, b halfway through its second loop
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b->localPosition().x, 0.5f, 1e-3f);
    // After 45 frames b has finished one loop of 30 frames and is half through the next.
    EXPECT_EQ(steps, 1);
    Step(15);
    EXPECT_NEAR(a->localPosition().x, 0.0f, 1e-5f);
    Step(30);
    // The end of the final loop counts as a step as well, so three loops give three calls.
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(b->localPosition().x, 1.0f);
}

TEST_F(TweenTest, IncrementalLoopsAddUp) {
    Transform* t = MakeObject();
    Tween::LocalMoveY(t, 1.0f, 0.5f).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
    Step(90);
    // Each loop starts where the one before ended, so three loops of 1 add up to 3.
    EXPECT_FLOAT_EQ(t->localPosition().y, 3.0f);
}

TEST_F(TweenTest, ForeverLoopsRunUntilKilled) {
    Transform* t = MakeObject();
    Tween tw = Tween::LocalRotate(t, Vector3(0, 180, 0), 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 600 frames is 10 s, or 20 loops of 0.5 s.
    Step(600);
    EXPECT_TRUE(tw.IsActive());
    // A tween with endless loops has no total length and reports -1.
    EXPECT_FLOAT_EQ(tw.Duration(), -1.0f);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RelativeMoveAddsToTheStart) {
    Transform* t = MakeObject("A", {1, 1, 1});
    Tween::Move(t, {0, 30, 40}, 1.0f).SetRelative();
    Step(60);
    // The given vector is an offset here: (1, 1, 1) + (0, 30, 40).
    EXPECT_EQ(t->position(), Vector3(1, 31, 41));
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360TurnsFully) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    a->SetEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees forward, so half time lies at 360, which is 0.
    Tween::Rotate(a, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    // 360 degrees is the same orientation as the start, so a shortest-way rotation would not move
    // at all; FastBeyond360 makes the full turn.
    Tween::LocalRotate(b, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(a->eulerAngles().y, 0.0f, 0.05f);             // through 0, not back through 180
    EXPECT_NEAR(b->localEulerAngles().y, 180.0f, 0.05f);      // halfway round a full turn
    Step(30);
    // Compares orientations and not Euler angles, because 0 and 360 degrees are different numbers
    // for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(a->rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(b->localRotation(), Quaternion::identity()), 0.0f, 0.05f);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePoint) {
    Transform* t = MakeObject();
    Tween::LookAt(t, {10, 0, 0}, 0.5f);
    Step(30);
    // The point lies along +x from the origin, so forward has to end up on the right axis.
    EXPECT_NEAR(Vector3::Angle(t->forward(), Vector3::right()), 0.0f, 0.05f);
}

TEST_F(TweenTest, PlainValuesTweenThroughGetterAndSetter) {
    float value = 2.0f;
    Color c = Color::white();
    Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tween::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color::red(), 1.0f);
    std::vector<float> seen;
    Tween::Float(0.0f, 10.0f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase("Linear");
    Step(30);
    EXPECT_NEAR(value, 3.0f, 1e-3f);
    Step(30);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(c, Color::red());
    // One setter call per frame for 0.5 s, and none at creation. The assert also guards front and
    // back against an empty vector.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
    // The first value seen is one frame in, 10 / 30, and not the start value 0.
    EXPECT_NEAR(seen.front(), 10.0f / 30.0f, 1e-4f);
}

TEST_F(TweenTest, TweensStartedFromCallbacksRunSafely) {
    Transform* t = MakeObject();
    std::vector<int> order;
    Tween::LocalMoveY(t, 8.0f, 0.5f).OnComplete([&] {
        order.push_back(1);
        Tween::KillAll();  // this very tween included; the ones made after it live on
        Tween::LocalMoveY(t, 0.0f, 0.25f).SetEase(Ease::InOutSine).OnComplete([&] { order.push_back(2); });
        Tween::DelayedCall(0.0f, [&] { order.push_back(3); });
    });
    Step(30);
    EXPECT_FLOAT_EQ(t->localPosition().y, 8.0f);
    // The zero-delay call was made during this frame's tween update, so it waits for the next
    // frame and is not in the list yet.
    EXPECT_EQ(order, (std::vector<int>{1}));
    Step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // The second move needs 15 frames from frame 30 and ends at frame 45; this step reaches frame
    // 46.
    Step(15);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
}

TEST_F(TweenTest, KillByIdAndPauseAndRestart) {
    Transform* t = MakeObject();
    Tween tw = Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("slide");
    Step(30);
    tw.Pause();
    Step(30);
    // The 30 paused frames do not count, so x stays where half of the second left it.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    tw.Restart();
    // Restart puts the start value back at once, before another frame runs.
    EXPECT_NEAR(t->localPosition().x, 0.0f, 1e-5f);
    Step(15);
    EXPECT_NEAR(t->localPosition().x, 0.25f, 1e-3f);
    EXPECT_EQ(Tween::Kill("slide"), 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ErrorInOnCompleteIsLoggedAndTheTweenStillEnds) {
    Transform* t = MakeObject();
    // 0.1 s is 6 frames, so the exception is thrown well within the 10 steps. It has to be caught
    // and logged, and the tween must still be removed with its end value set.
    Tween tw = Tween::MoveX(t, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Step(10);
    EXPECT_TRUE(test::Logged("boom"));
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, CoroutineWaitsForCompletion) {
    struct Waiter : Behaviour {
        bool resumed = false;
        Coroutine Run() {
            // Suspends the coroutine until the tween is done, so the flag below marks the moment
            // it resumes.
            co_await Tween::LocalMoveX(transform(), 1.0f, 0.5f).WaitForCompletion();
            resumed = true;
        }
        void Start() override { StartCoroutine(Run()); }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    Step(20);
    EXPECT_FALSE(w->resumed);
    // 35 frames in all: 30 for the tween, with a few spare for the starting frame and for the
    // coroutine to resume.
    Step(15);
    EXPECT_TRUE(w->resumed);
}

}  // namespace
