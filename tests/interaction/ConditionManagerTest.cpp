/*
 * Checks how level flags fire packs of calls, and how trigger volumes fire calls of their own.
 * SetCondition evaluates the packs before it returns, so a test reads the probes right after it
 * without a Step; trigger volumes need frames, because they react to the player's body moving in.
 * A pack fires when its trueConditions are set and its falseConditions clear. A one-shot pack then
 * drops out of the manager's list, while a repeatable one stays and is armed again once its
 * conditions fail. Tests add packs first, then Step, then change flags.
 */
#include <vector>

#include "InteractionTestSupport.h"
#include "interaction/ActionTrigger.h"
#include "interaction/ConditionManager.h"
#include "interaction/ConditionPack.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CharacterController.h"

using namespace engine;
using LC = LevelCondition;

namespace {

// Sets a flag when called from a pack.
class FlagSetter : public Behaviour {
public:
    int calls = 0;
    // The SceneCall built further down finds Set by this name, so the two strings must stay the
    // same.
    static void Methods(MethodTable<FlagSetter>& m) { m("Set", &FlagSetter::Set); }
    void Set() {
        ++calls;
        // This enters the manager again while it is still running the pack that called Set.
        ConditionManager::Instance()->SetCondition(LevelCondition::Level4_LabLightOn, true);
    }
};
ENGINE_REGISTER(FlagSetter);

// The level's condition manager with packs under it, each calling its own probe.
class ConditionManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        managerObject = GameObject::Create("Conditions");
        manager = managerObject->AddComponent<ConditionManager>();
    }

    // Pack and probe sit on the same object, and the pack's call goes to that probe, so `hits`
    // counts how often this one pack fired.
    struct Pack {
        ConditionPack* pack;
        test::CallProbe* probe;
    };
    Pack AddPack(std::vector<LC> trueConditions, std::vector<LC> falseConditions, bool repeatable = false,
                 Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Pack", parent ? parent : managerObject->transform());
        ConditionPack* pack = go->AddComponent<ConditionPack>();
        pack->trueConditions = std::move(trueConditions);
        pack->falseConditions = std::move(falseConditions);
        pack->isRepeatable = repeatable;
        test::CallProbe* probe = go->AddComponent<test::CallProbe>();
        pack->action.calls.push_back(test::ProbeCall(go));
        return {pack, probe};
    }

    GameObject* managerObject = nullptr;
    ConditionManager* manager = nullptr;
};

TEST_F(ConditionManagerTest, PacksFireOnlyWhenAFlagChangesNeverPerFrameOrAtTheStart) {
    // With both lists empty no condition can fail, so this pack is true from the start. Frames
    // alone must still not fire it.
    Pack empty = AddPack({}, {});
    Step(3);
    EXPECT_EQ(empty.probe->hits, 0);
    manager->SetCondition(LC::Level4_LabLightOn, false);  // even a change to nothing new
    EXPECT_EQ(empty.probe->hits, 1);
    manager->SetCondition(LC::Level4_LabLightOn, true);
    EXPECT_EQ(empty.probe->hits, 1);
    // Having fired once, the one-shot pack has left the list, which is why the second change did
    // not reach it.
    EXPECT_TRUE(manager->conditionPacks().empty());
}

TEST_F(ConditionManagerTest, NonRepeatablePackAlreadyTrueFiresAtAnUnrelatedChangeOnce) {
    // The button flag starts clear, so the pack already holds before any change. It waits for the
    // next SetCondition, whichever flag that sets.
    Pack doors = AddPack({}, {LC::Level1_ButtonPressed});
    Step();
    manager->SetCondition(LC::Level4_LivingLightOn, true);
    EXPECT_EQ(doors.probe->hits, 1);
    EXPECT_TRUE(doors.pack->isActivated);
    // The condition fails and then holds again, which would fire a repeatable pack a second time.
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    manager->SetCondition(LC::Level1_ButtonPressed, false);
    EXPECT_EQ(doors.probe->hits, 1);
}

TEST_F(ConditionManagerTest, RepeatablePackFiresOnEachChangeFromFalseToTrue) {
    Pack both = AddPack({LC::Level1_ButtonPressed, LC::Level1_WagonsFilled}, {}, true);
    Step();
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    EXPECT_EQ(both.probe->hits, 0);
    manager->SetCondition(LC::Level1_WagonsFilled, true);
    EXPECT_EQ(both.probe->hits, 1);
    manager->SetCondition(LC::Level1_WagonsFilled, true);  // the same value again
    manager->SetCondition(LC::Level4_LabLightOn, true);
    EXPECT_EQ(both.probe->hits, 1);
    // Failing once clears isActivated, and without that step the next line could not bring the
    // hits to 2.
    manager->SetCondition(LC::Level1_WagonsFilled, false);
    EXPECT_FALSE(both.pack->isActivated);
    manager->SetCondition(LC::Level1_WagonsFilled, true);
    EXPECT_EQ(both.probe->hits, 2);
    EXPECT_EQ(manager->conditionPacks().size(), 1u);
}

TEST_F(ConditionManagerTest, ForbiddenFlagsKeepAPackBack) {
    Pack pack = AddPack({LC::Level1_ButtonPressed}, {LC::Level1_WagonsFilled});
    Step();
    // The forbidden flag goes up first. With the button set before it, the pack would have fired
    // at that moment.
    manager->SetCondition(LC::Level1_WagonsFilled, true);
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    EXPECT_EQ(pack.probe->hits, 0);
    EXPECT_FALSE(pack.pack->Check());
    manager->SetCondition(LC::Level1_WagonsFilled, false);
    EXPECT_EQ(pack.probe->hits, 1);
}

TEST_F(ConditionManagerTest, OnlyActivePacksUnderTheManagerTakePartInSceneOrder) {
    std::vector<int> order;
    // The first pack sits one level deeper than the second, so the list must reach below direct
    // children and follow the hierarchy's order.
    GameObject* group = GameObject::Create("Group", managerObject->transform());
    Pack first = AddPack({}, {}, false, group->transform());
    Pack second = AddPack({}, {});
    Pack inactive = AddPack({}, {});
    inactive.pack->gameObject()->SetActive(false);
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    Pack outside = AddPack({}, {}, false, elsewhere->transform());
    Step();
    ASSERT_EQ(manager->conditionPacks().size(), 2u);
    EXPECT_EQ(manager->conditionPacks()[0].get(), first.pack);
    EXPECT_EQ(manager->conditionPacks()[1].get(), second.pack);
    // The two packs left out have empty lists and would fire at this change if they took part.
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    EXPECT_EQ(outside.probe->hits, 0);
    EXPECT_EQ(inactive.probe->hits, 0);
}

TEST_F(ConditionManagerTest, FlagsSetByAPacksOwnCallsDoNotFireItAgainFromInside) {
    // The call sets a flag, which re-evaluates the packs from inside the first pass.
    Pack pack = AddPack({}, {}, true);
    FlagSetter* setter = pack.pack->gameObject()->AddComponent<FlagSetter>();
    SceneCall call;
    call.target = pack.pack->gameObject();
    call.component = "FlagSetter";
    call.method = "Set";
    pack.pack->action.calls = {call};
    Step();
    // The button flag fires the pack, its call sets the lab light, and that evaluates the packs
    // again with this one still true. It must count as activated before its calls run, or Set
    // would call itself without end.
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    EXPECT_EQ(setter->calls, 1);
    EXPECT_TRUE(manager->GetCondition(LC::Level4_LabLightOn));
}

TEST_F(ConditionManagerTest, OutOfRangeFlagIsRefusedWithAMessage) {
    // This pack holds from the start and fires at any accepted change, so its zero hits show that
    // a refused flag does not evaluate the packs. Reading a flag below the range gives false.
    Pack pack = AddPack({}, {});
    Step();
    manager->SetCondition(static_cast<LC>(7), true);
    EXPECT_TRUE(test::Logged("No level condition 7"));
    EXPECT_EQ(pack.probe->hits, 0);
    EXPECT_FALSE(manager->GetCondition(static_cast<LC>(-1)));
}

TEST_F(ConditionManagerTest, FlagsStartClearInEveryScene) {
    Step();
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    SceneManager::RegisterScene(1, "Next", [] { GameObject::Create("Conditions")->AddComponent<ConditionManager>(); });
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    ConditionManager* next = ConditionManager::Instance();
    ASSERT_NE(next, nullptr);
    // The instance must now be the new scene's manager, since the old one has the button flag set.
    EXPECT_NE(next, manager);
    EXPECT_FALSE(next->GetCondition(LC::Level1_ButtonPressed));
}

// The player walks into trigger volumes.
class ActionTriggerTest : public ConditionManagerTest {
protected:
    // The body starts at x 0 and the volume is at x 3, so the body has to move before it can
    // enter.
    void SetUp() override {
        ConditionManagerTest::SetUp();
        body = GameObject::Create("Body");
        body->SetTag("Player");
        controller = body->AddComponent<CharacterController>();
        GameObject* volume = GameObject::Create("Volume");
        volume->transform()->SetPosition({3, 0, 0});
        volume->AddComponent<BoxCollider>()->SetIsTrigger(true);
        trigger = volume->AddComponent<ActionTrigger>();
        probe = volume->AddComponent<test::CallProbe>();
        trigger->action.calls.push_back(test::ProbeCall(volume));
        Step();
    }
    // In and out again.
    void Enter() {
        // Two frames inside and two outside let the entry and the exit both register, so that
        // another call counts as a new entry.
        body->transform()->SetPosition({3, 0, 0});
        Step(2);
        body->transform()->SetPosition({0, 0, 0});
        Step(2);
    }

    GameObject* body = nullptr;
    CharacterController* controller = nullptr;
    ActionTrigger* trigger = nullptr;
    test::CallProbe* probe = nullptr;
};

TEST_F(ActionTriggerTest, FiresForThePlayerOnlyAndOnceUnlessRepeatable) {
    body->SetTag("Untagged");
    Enter();
    EXPECT_EQ(probe->hits, 0);
    body->SetTag("Player");
    Enter();
    Enter();
    EXPECT_EQ(probe->hits, 1);
    EXPECT_TRUE(trigger->isTriggered());
    // The trigger has already fired by now, and turning this on is enough to let the next entry
    // fire it again.
    trigger->isRepeatable = true;
    Enter();
    EXPECT_EQ(probe->hits, 2);
}

TEST_F(ActionTriggerTest, EntryWhileItsPackFailsDoesNotUseItUp) {
    Pack gate = AddPack({LC::Level1_ButtonPressed}, {});
    trigger->conditionPack = gate.pack;
    Step();
    Enter();
    EXPECT_EQ(probe->hits, 0);
    EXPECT_FALSE(trigger->isTriggered());
    // The probe checked below is on the volume and not on the pack, so its hit comes from the
    // second entry and not from this change.
    manager->SetCondition(LC::Level1_ButtonPressed, true);
    Enter();
    EXPECT_EQ(probe->hits, 1);
}

}  // namespace
