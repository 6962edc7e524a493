/*
 * Checks when coroutines and delayed calls run, by having them note the frame number at each step.
 * A component starts a sequence, which runs up to its first wait at once; Step then runs frames of
 * 1/60 s and resumes the sequences whose wait is over. The notes are compared with the exact
 * frames expected. Other tests end a sequence from outside, through its handle, its component or
 * its object, and check that nothing more is noted. Calls by name go through a method table in
 * place of a coroutine.
 */
#include <vector>

#include "EngineTest.h"
#include "platform/core/Behaviour.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<int> marks;  // frame numbers at which each step ran
    int doorOpened = 0;

    // Invoke takes a method by its name as text, so a method has to be listed here to be found;
    // asking for a name that is not listed ends in a log line.
    static void Methods(MethodTable<Sequencer>& m) { m("OpenDoor", &Sequencer::OpenDoor); }
    void OpenDoor() { doorOpened = Time::frameCount(); }

    Coroutine Seconds(float s) {
        marks.push_back(Time::frameCount());
        co_await WaitForSeconds(s);
        marks.push_back(Time::frameCount());
    }
    Coroutine Frames() {
        marks.push_back(Time::frameCount());
        co_await NextFrame{};
        marks.push_back(Time::frameCount());
        co_await NextFrame{};
        marks.push_back(Time::frameCount());
    }
    Coroutine Child() {
        co_await WaitForSeconds(0.1f);
        // The 100 tells this mark from the parent's: in frame 6 the child notes 106 and the parent
        // 6.
        marks.push_back(100 + Time::frameCount());
    }
    Coroutine Parent() {
        // Waits for the whole child, then goes on in the very frame in which the child ended,
        // without losing one.
        co_await Child();
        marks.push_back(Time::frameCount());
    }
    Coroutine Forever() {
        // Has no end of its own, so each frame it survives adds one mark; the tests use the count
        // to see when it was stopped.
        while (true) {
            marks.push_back(Time::frameCount());
            co_await NextFrame{};
        }
    }
};
ENGINE_REGISTER(Sequencer);

class CoroutineTest : public test::EngineTest {
protected:
    Sequencer* Make() { return GameObject::Create("S")->AddComponent<Sequencer>(); }
};

TEST_F(CoroutineTest, RunsSynchronouslyToFirstWaitThenResumesNextFrames) {
    Sequencer* s = Make();
    s->StartCoroutine(s->Frames());
    EXPECT_EQ(s->marks, (std::vector<int>{0}));
    Step();
    EXPECT_EQ(s->marks, (std::vector<int>{0, 1}));
    Step();
    EXPECT_EQ(s->marks, (std::vector<int>{0, 1, 2}));
}

// Frame-exact landing of timed waits at 60 frames a second.
TEST_F(CoroutineTest, WaitForSecondsLandsOnTheFirstFrameAtOrPastTheTime) {
    struct Case {
        float seconds;
        int frame;
    };
    // A frame is 0.0167 s, so 0.01 s is over by frame 1, while 0.02 s falls between frames 1 and 2
    // and lands on 2. A wait of 0 still costs one frame.
    for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.0f, 1}, Case{0.01f, 1}, Case{0.02f, 2}}) {
        Sequencer* s = Make();
        // The frame count runs on from case to case, so each wait is measured from its own start.
        int start = Time::frameCount();
        s->StartCoroutine(s->Seconds(c.seconds));
        Step(c.frame - 1);
        EXPECT_EQ(s->marks.size(), 1u) << c.seconds;
        Step();
        ASSERT_EQ(s->marks.size(), 2u) << c.seconds;
        EXPECT_EQ(s->marks[1] - start, c.frame) << c.seconds;
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(CoroutineTest, WaitForSecondsFollowsTimeScaleButRealtimeDoesNot) {
    struct Realtime : Behaviour {
        bool done = false;
        Coroutine Run() {
            co_await WaitForSecondsRealtime(0.5f);
            done = true;
        }
    };
    Sequencer* s = Make();
    auto* r = s->gameObject()->AddComponent<Realtime>();
    Time::SetTimeScale(0.5f);
    s->StartCoroutine(s->Seconds(0.5f));
    r->StartCoroutine(r->Run());
    // At half speed 0.5 s of game time takes 60 frames, while 0.5 s of real time takes 30. After
    // 31 frames just the real-time wait is over, after 61 both are; the extra frame leaves room
    // for rounding.
    Step(31);
    EXPECT_TRUE(r->done);
    EXPECT_EQ(s->marks.size(), 1u);
    Step(30);
    EXPECT_EQ(s->marks.size(), 2u);
}

TEST_F(CoroutineTest, NestedSequenceResumesItsCallerInTheSameFrame) {
    Sequencer* s = Make();
    s->StartCoroutine(s->Parent());
    Step(6);
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[0], 106);
    EXPECT_EQ(s->marks[1], 6);
}

TEST_F(CoroutineTest, StopsWhenOwnerIsDeactivatedOrDestroyed) {
    Sequencer* a = Make();
    Sequencer* b = Make();
    a->StartCoroutine(a->Forever());
    b->StartCoroutine(b->Forever());
    Step(2);
    a->gameObject()->SetActive(false);
    // Takes effect at the end of the next frame, after which b is a dangling pointer; the checks
    // below therefore read only a.
    Object::Destroy(b->gameObject());
    Step(3);
    EXPECT_EQ(a->marks, (std::vector<int>{0, 1, 2}));
    a->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(a->marks.size(), 3u);  // deactivation ended it for good
}

TEST_F(CoroutineTest, DisablingTheBehaviourKeepsItsSequencesRunning) {
    Sequencer* s = Make();
    s->StartCoroutine(s->Forever());
    s->SetEnabled(false);
    Step(2);
    // One mark from the start and one for each of the two frames: disabling stops the component's
    // updates, not its sequences.
    EXPECT_EQ(s->marks.size(), 3u);
}

TEST_F(CoroutineTest, StopCoroutineAndStopAllCoroutines) {
    Sequencer* s = Make();
    CoroutineHandle h = s->StartCoroutine(s->Forever());
    EXPECT_TRUE(h.running());
    s->StopCoroutine(h);
    EXPECT_FALSE(h.running());
    s->StartCoroutine(s->Forever());
    s->StartCoroutine(s->Frames());
    s->StopAllCoroutines();
    // Both sequences made their first mark inside StartCoroutine. Those are dropped, so a mark
    // found later can only come from a sequence that was not stopped.
    s->marks.clear();
    Step(3);
    EXPECT_TRUE(s->marks.empty());
}

TEST_F(CoroutineTest, SequenceMayDestroyItsOwnObject) {
    struct SelfDestruct : Behaviour {
        Coroutine Run() {
            co_await NextFrame{};
            // Destroys the component whose sequence is running at this moment. The body still goes
            // on to its next wait, so the coroutine's state must not be freed under it, and
            // nothing after this line may touch a member.
            Object::DestroyImmediate(gameObject());
            co_await NextFrame{};
        }
    };
    auto* s = GameObject::Create("X")->AddComponent<SelfDestruct>();
    Ref<SelfDestruct> ref(s);
    s->StartCoroutine(s->Run());
    Step(3);
    EXPECT_FALSE(ref);
}

TEST_F(CoroutineTest, WaitUntilChecksOncePerFrame) {
    struct Waiter : Behaviour {
        bool flag = false;
        int resumedAt = -1;
        Coroutine Run() {
            // The lambda reads flag through this, so the component has to outlive the wait.
            co_await WaitUntil([this] { return flag; });
            resumedAt = Time::frameCount();
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    Step(5);
    EXPECT_EQ(w->resumedAt, -1);
    // Set between frames 5 and 6, so the check in frame 6 is the first to see it.
    w->flag = true;
    Step();
    EXPECT_EQ(w->resumedAt, 6);
}

TEST_F(CoroutineTest, InvokeCallsRegisteredMethodAfterDelayAndCancelStopsIt) {
    Sequencer* s = Make();
    s->Invoke("OpenDoor", 0.5f);
    EXPECT_TRUE(s->IsInvoking("OpenDoor"));
    Step(29);
    // 0 can stand for "not called yet" because the call comes in a later frame than 0.
    EXPECT_EQ(s->doorOpened, 0);
    Step();
    EXPECT_EQ(s->doorOpened, 30);
    EXPECT_FALSE(s->IsInvoking("OpenDoor"));

    Sequencer* t = Make();
    t->Invoke("OpenDoor", 0.1f);
    t->CancelInvoke("OpenDoor");
    // Goes past the 6 frames that 0.1 s takes, so a call still pending would have shown up.
    Step(10);
    EXPECT_EQ(t->doorOpened, 0);
}

TEST_F(CoroutineTest, InvokeOfUnknownMethodIsLogged) {
    Sequencer* s = Make();
    s->Invoke("NoSuchMethod", 0.0f);
    Step();
    EXPECT_TRUE(test::Logged("NoSuchMethod couldn't be called"));
}

TEST_F(CoroutineTest, InvokeRepeatingRunsEveryPeriod) {
    struct Counter : Behaviour {
        int n = 0;
        static void Methods(MethodTable<Counter>& m) { m("Tick", &Counter::Tick); }
        void Tick() { ++n; }
    };
    // Local types are not registered by the macro; register this one by hand.
    TypeRegistry::Register<Counter>("CounterForInvokeTest");
    auto* c = GameObject::Create("C")->AddComponent<Counter>();
    // The first number is the delay before the first call, the second the period. 0.25 s is 15
    // frames, so the last tick falls exactly on frame 60.
    c->InvokeRepeating("Tick", 0.0f, 0.25f);
    Step(60);  // ticks at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(c->n, 5);
}

}  // namespace
