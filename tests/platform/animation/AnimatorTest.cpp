/*
 * Runs a small state machine through the Animator and checks its transitions, parameters and
 * events. The fixture builds a controller in code and puts an Animator and a Listener on one
 * object; tests set parameters, step the engine, then read the current state and what the Listener
 * heard. A step lasts 1/60 s, and the step that takes a transition enters the new state at time
 * zero, so event timing counts from the step after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTest.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

// Hears the animation events of its object.
class Listener : public Behaviour {
public:
    // Calls in the order they came. Tests compare the whole list, so an extra or repeated call
    // fails them too.
    std::vector<std::string> heard;
    // Events find their receiver by these names, so an event's function text must match one of
    // them exactly.
    static void Methods(MethodTable<Listener>& m) { m("Land", &Listener::Land)("Step", &Listener::Step)("Shout", &Listener::Shout); }
    void Land(int height) { heard.push_back("Land " + std::to_string(height)); }
    void Step() { heard.push_back("Step"); }
    void Shout(std::string what) { heard.push_back("Shout " + what); }
};
ENGINE_REGISTER(Listener);

// The exit time is a fraction of the state's length, so the default of 1 leaves when the state has
// played through once. It counts only when exitTime is true.
AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool exitTime = false, float exit = 1.0f) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = exitTime;
    t.exitTime = exit;
    return t;
}

class AnimatorTest : public test::EngineTest {
protected:
    Animator* animator = nullptr;
    Listener* listener = nullptr;
    AnimatorController* controller = nullptr;

    void SetUp() override {
        test::EngineTest::SetUp();
        controller = AnimatorController::Create("Camera");
        // No default state is named, and the animator starts in Idle, the first one added. An
        // event gives its moment either in seconds or as a fraction of the state, with -1 in the
        // field not used: Land comes at 0.5 of the 0.5 s jump and Step at 0.25 s of the walk, so
        // both fall 0.25 s in.
        controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger)
            .AddParameter("Move", AnimatorControllerParameterType::Float)
            .AddParameter("Sit", AnimatorControllerParameterType::Bool)
            .AddParameter("Lives", AnimatorControllerParameterType::Int, 3)
            .AddState("Idle", 1.0f, true)
            .AddState("Walk", 0.5f, true)
            .AddState("Jump", 0.5f)
            .AddState("Crouch", 0.25f, true)
            .AddEvent("Jump", {-1.0f, 0.5f, "Land", CallArg(3)})
            .AddEvent("Walk", {0.25f, -1.0f, "Step", {}})
            .AddTransition(Transition("Any", "Jump", {{"Jump", AnimatorConditionMode::If, 0}}))
            .AddTransition(Transition("Jump", "Idle", {}, true))
            .AddTransition(Transition("Idle", "Walk", {{"Move", AnimatorConditionMode::Greater, 0.1f}}))
            .AddTransition(Transition("Walk", "Idle", {{"Move", AnimatorConditionMode::Less, 0.1f}}))
            .AddTransition(Transition("Idle", "Crouch", {{"Sit", AnimatorConditionMode::If, 0}}))
            .AddTransition(Transition("Crouch", "Idle", {{"Sit", AnimatorConditionMode::IfNot, 0}}));
        GameObject* go = GameObject::Create("CameraHolder");
        listener = go->AddComponent<Listener>();
        animator = go->AddComponent<Animator>();
        animator->controller = controller;
    }
    // Asks about layer 0, the only one these tests use.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    EXPECT_FALSE(animator->GetBool("Sit"));
    EXPECT_EQ(animator->parameterCount(), 4);
}

// The first step after SetTrigger only enters Jump. Fourteen more reach 0.233 s, just short of the
// event, the fifteenth reaches 0.25 s, and the thirtieth ends the jump.
TEST_F(AnimatorTest, TriggerMovesToItsStateAndFiresItsEventOnce) {
    Step();
    animator->SetTrigger("Jump");
    Step();
    EXPECT_TRUE(In("Jump"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    Step(14);
    EXPECT_TRUE(listener->heard.empty());
    Step();  // 0.25 s: half of the jump
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Land 3"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    Step(15);  // the jump has played through: back to idle by exit time
    EXPECT_TRUE(In("Idle"));
    Step(60);
    EXPECT_EQ(listener->heard.size(), 1u);  // the trigger was spent
}

// A trigger stays set over any number of steps until a transition consumes it. Here Hit outlives
// ten steps in Idle, then the machine takes one transition a step: Idle to Walk, then Walk to
// Hurt.
TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger)
        .AddState("Hurt", 0.5f)
        .AddTransition(Transition("Walk", "Hurt", {{"Hit", AnimatorConditionMode::If, 0}}));
    animator->SetTrigger("Hit");  // no transition from Idle uses it
    Step(10);
    EXPECT_TRUE(In("Idle"));
    animator->SetFloat("Move", 1.0f);
    Step();
    EXPECT_TRUE(In("Walk"));
    Step();
    EXPECT_TRUE(In("Hurt"));

    // Hurt has no transition out, so Play has to force the state. Move is still 1, which keeps
    // Walk from falling back to Idle while the cleared trigger is tested.
    animator->Play("Walk");
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    Step(5);
    EXPECT_TRUE(In("Walk"));
}

// The threshold for Move is 0.1 in both directions: 0.5 starts the walk and 0.05 ends it.
TEST_F(AnimatorTest, FloatAndBoolConditionsChooseStates) {
    animator->SetFloat("Move", 0.5f);
    Step();
    EXPECT_TRUE(In("Walk"));
    animator->SetFloat("Move", 0.05f);
    Step();
    EXPECT_TRUE(In("Idle"));
    animator->SetBool("Sit", true);
    Step();
    EXPECT_TRUE(In("Crouch"));
    EXPECT_TRUE(animator->GetBool("Sit"));
    animator->SetBool("Sit", false);
    Step();
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, LoopingStatesFireTheirEventsEveryLoop) {
    animator->SetFloat("Move", 1.0f);  // keeps it walking
    animator->Play("Walk");
    StepSeconds(1.0f);  // two loops of 0.5 s, the step at 0.25 in each
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step", "Step"}));
    // Normalised time keeps counting past 1 in a looping state: 1.0 s over a length of 0.5 s gives
    // 2.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedScalesTheStateClock) {
    animator->speed = 2.0f;
    animator->SetTrigger("Jump");
    Step();
    // Eight steps are 0.133 s of real time and 0.267 s of state time, which passes the event at
    // 0.25 s. At normal speed it would not have fired yet.
    Step(8);  // 0.125 s at double speed
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Land 3"}));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Play("Jump", 0, 0.4f);
    EXPECT_TRUE(In("Jump"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5f);
    Step(6);  // 0.2 + 0.1 s passes the event at 0.25 s
    EXPECT_EQ(listener->heard.size(), 1u);
    // Playing an unknown state logs an error and leaves the current state as it was.
    animator->Play("Fell");
    EXPECT_TRUE(test::Logged("the state to play does not exist"));
    EXPECT_TRUE(In("Jump"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Crouch")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Fell")));
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnceAndIgnored) {
    for (int i = 0; i < 5; ++i) animator->SetFloat("Speed", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    // A parameter of another type counts as missing: the call is reported under its own name and
    // the bool keeps its value.
    animator->SetFloat("Sit", 1.0f);  // a bool, not a float
    EXPECT_FALSE(animator->GetBool("Sit"));
    int lines = 0;
    for (const LogLine& l : engine::Debug::Lines())
        if (l.message.find("no float parameter") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);  // "Speed" and "Sit", each once
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsReportedOnce) {
    // Idle loops once a second, so three seconds pass this event three times, while the Listener
    // has no method called Blink.
    controller->AddEvent("Idle", {0.5f, -1.0f, "Blink", {}});
    StepSeconds(3.0f);
    int lines = 0;
    for (const LogLine& l : engine::Debug::Lines())
        if (l.message.find("AnimationEvent 'Blink'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// The first step enters Walk at time zero, before its event. Had the animator kept running, the
// next 60 steps would have fired Step twice. Enabling it again restores the default state and the
// default parameters, so the earlier value of Move is lost.
TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndStartsOverWhenEnabled) {
    animator->SetFloat("Move", 1.0f);
    Step();
    ASSERT_TRUE(In("Walk"));
    animator->SetEnabled(false);
    Step(60);
    EXPECT_TRUE(listener->heard.empty());
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Move"), 0.0f);
}

TEST_F(AnimatorTest, EventsCallEveryBehaviourWithTheMethodAndPassTheirArgument) {
    // The event sits at the very start of the state, so this also shows that time zero is not
    // skipped on the first step after Rebind.
    controller->AddEvent("Idle", {0.0f, -1.0f, "Shout", CallArg(std::string("boo"))});
    auto* second = animator->gameObject()->AddComponent<Listener>();
    animator->Rebind();
    Step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Shout boo"}));
    EXPECT_EQ(second->heard, (std::vector<std::string>{"Shout boo"}));
}

// A transition to an unknown state or with an unknown parameter is logged and left out, while the
// rest of the asset still loads and works. Conditions here give no mode, and for a trigger that
// means it must be set.
TEST_F(AnimatorTest, ControllerAssetsLoadAndBrokenTransitionsAreDropped) {
    std::ofstream(tempDir() + "/Monster.json") << R"({"type": "AnimatorController",
      "parameters": [{"name": "AttackTopDown", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"}],
      "defaultState": "Rest",
      "states": [{"name": "Rest", "length": 2, "loop": true},
                 {"name": "Slam", "length": 1.2, "events": [{"normalizedTime": 1, "function": "Step"}]}],
      "transitions": [{"from": "Any", "to": "Slam", "conditions": [{"parameter": "AttackTopDown"}]},
                      {"from": "Slam", "to": "Rest", "conditions": [{"parameter": "Idle"}]},
                      {"from": "Slam", "to": "Nowhere", "hasExitTime": true},
                      {"from": "Rest", "to": "Slam", "conditions": [{"parameter": "Missing"}]}]})";
    Resources::AddSearchPath(tempDir());
    auto* monster = Resources::Load<AnimatorController>("Monster");
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(test::Logged("'Nowhere'"));
    EXPECT_TRUE(test::Logged("unknown parameter 'Missing'"));
    animator->controller = monster;
    Step();
    EXPECT_TRUE(In("Rest"));
    animator->SetTrigger("AttackTopDown");
    Step();
    EXPECT_TRUE(In("Slam"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.2f);
    // Two seconds run well past the 1.2 s state. The event at normalised time 1 still fires, and
    // only once, though the state stays at its end.
    StepSeconds(2.0f);  // a slam that does not loop waits at its end for a transition
    EXPECT_TRUE(In("Slam"));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"Step"}));
    animator->SetTrigger("Idle");
    Step();
    EXPECT_TRUE(In("Rest"));
}

}  // namespace
