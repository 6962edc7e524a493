/*
 * Checks which callbacks the engine makes on a component, in what order and in which frame. A
 * recording component writes the callbacks it gets to a shared list; the tests create, activate,
 * disable or destroy objects, step frames, and compare the list with what they expect. Awake and
 * OnEnable come at once on an active object, Start and Update with a frame. Ref handles show
 * whether an object is still there after its destruction.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/core/Behaviour.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // Comes after the engine has started, so whatever was recorded before the test body is
        // dropped.
        g_calls.clear();
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableOnAddThenStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // No frame has run yet: both calls were made inside AddComponent, because the object was
    // active.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivated) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    // Not even Awake is called: it is put off until the first activation, so nothing that Awake
    // sets up can be relied on while an object has never been active.
    Step(3);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DeactivatingParentStopsChildUpdatesAndCallsOnDisable) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    // Gets Awake, OnEnable, Start and a first Update out of the way, so that the list below holds
    // just what the changes of activation cause.
    Step();
    g_calls.clear();
    parent->SetActive(false);
    // activeSelf is the object's own switch and stays on; activeInHierarchy also takes the parent
    // into account.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Step(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    parent->SetActive(true);
    Step();
    // Awake and Start happen once in a lifetime.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButObjectStaysActive) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Step();
    g_calls.clear();
    r->SetEnabled(false);
    Step(2);
    // A single entry for two frames: disabling acts on this component alone and not on the object
    // it sits on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    Step();
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    g_calls.clear();
    Step();
    EXPECT_FALSE(ref);
    // It still updates in the frame that asked for its end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // 0.5 s is 30 frames: after 29 the object is still there, and after 31 it is gone, with one
    // frame to spare for rounding.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTheirReferencesTestFalse) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    Ref<Recorder> r(child->AddComponent<Recorder>());
    // Acts inside the call, unlike Destroy, so no Step is needed before the checks. The Ref to the
    // child's component then tests false and throws on ->, where a raw pointer would give no sign.
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(r);
    EXPECT_EQ(Count("r.OnDestroy"), 1);
    EXPECT_THROW(r->label, MissingReferenceError);
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Object::DestroyImmediate(go);
    // OnDestroy is the counterpart of Awake: a component that was never woken has nothing to undo,
    // so it does not get the call.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ObjectAddedDuringUpdateStartsAndUpdatesFromNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Update runs again in the second frame and would otherwise spawn another Recorder.
            if (spawned) return;
            spawned = true;
            // Awake and OnEnable have already run inside AddComponent when the label is set, so
            // they are recorded under r; just the later Start and Update appear under b.
            GameObject::Create("B")->AddComponent<Recorder>()->label = std::string("b");
        }
    };
    GameObject::Create("A")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Count("b.Start"), 0);
    EXPECT_EQ(Count("b.Update"), 0);
    Step();
    EXPECT_EQ(Count("b.Start"), 1);
    EXPECT_EQ(Count("b.Update"), 1);
}

TEST_F(LifecycleTest, ErrorInCallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {
        Ref<GameObject> target;
        // The error ends this one callback and not the frame: the Recorder still gets its Update,
        // and the log names both the callback and the object.
        void Update() override { target->SetActive(false); }  // target is null: a caught error
    };
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>();
    Step();
    EXPECT_EQ(Count("r.Update"), 1);
    EXPECT_TRUE(test::Logged("Update of 'Bad'"));
}

}  // namespace
