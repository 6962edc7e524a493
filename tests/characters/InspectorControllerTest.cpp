// The Inspector's rules, on the shipped arena: hits count only in a freeze and only three a
// freeze, the twentieth beats him and stores the chapter's end, dogs stand on the circle of the
// smallest count, the slam spares a player in the air, and a beaten boss stays beaten.
#include <vector>

#include "EngineTest.h"
#include "characters/Dog.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "interaction/HandItem.h"
#include "interaction/PlayerController.h"
#include "levels/Level5.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/PlayerPrefs.h"
#include "player/stats/PlayerHealth.h"
#include "player/utils/CharacterControllerExtensions.h"

using namespace engine;

namespace {

class InspectorControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(5);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(5, &error)) << error;
        Step();
        boss = Object::FindObjectOfType<InspectorController>();
        ASSERT_NE(boss, nullptr);
        guitar = GameObject::Create("Guitar")->AddComponent<HandItem>();
        guitar->itemType = ItemType::Guitar;
    }
    Vesk::PlayerStats::PlayerHealth* Health() { return Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>(); }
    void Hit() { boss->ReceiveItem(*guitar); }

    InspectorController* boss = nullptr;
    HandItem* guitar = nullptr;
};

TEST_F(InspectorControllerTest, AFreezeTakesThreeHitsThenThawsAndTheBattleGoesOn) {
    Hit();
    EXPECT_FLOAT_EQ(boss->health, 100.0f) << "no hit counts outside a freeze";
    boss->StartBattle();
    boss->Freeze();
    Step();
    EXPECT_TRUE(boss->isFreeze);
    EXPECT_FALSE(boss->attackRadius->activeSelf()) << "a frozen boss does not hurt on contact";
    HandItem* spray = GameObject::Create("Spray")->AddComponent<HandItem>();
    spray->itemType = ItemType::Spray;
    EXPECT_FALSE(boss->ReceiveItem(*spray));
    for (int i = 0; i < 4; ++i) Hit();
    EXPECT_FLOAT_EQ(boss->health, 85.0f) << "the fourth hit of a freeze does nothing";
    EXPECT_FLOAT_EQ(boss->healthSlider->fillAmount(), 0.85f);
    // The third hit ends the freeze at once; two seconds of thaw, then the loop resumes.
    Step(2);
    EXPECT_TRUE(boss->attackRadius->activeSelf());
    EXPECT_TRUE(boss->isFreeze);
    StepSeconds(2.1f);
    EXPECT_FALSE(boss->isFreeze);
}

TEST_F(InspectorControllerTest, TheTwentiethAcceptedHitBeatsHimAndTheChapterEndIsStored) {
    boss->StartBattle();
    for (int freeze = 0; freeze < 7 && !boss->isDefeated(); ++freeze) {
        boss->Freeze();
        Step();
        for (int i = 0; i < 3 && !boss->isDefeated(); ++i) {
            Hit();
            if (freeze * 3 + i + 1 < 20) {
                EXPECT_FALSE(boss->isDefeated()) << "hit " << freeze * 3 + i + 1;
            }
        }
        StepSeconds(2.2f);
    }
    EXPECT_TRUE(boss->isDefeated());
    EXPECT_LE(boss->health, 0.0f);
    EXPECT_TRUE(boss->bodyFull->activeSelf()) << "back to his human form";
    EXPECT_FALSE(boss->head->activeSelf());
    EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
    EXPECT_TRUE(SaveManager::isChapter1Done());
    // Beaten once: a late hit or the meeting's end starts nothing again.
    float health = boss->health;
    boss->Freeze();
    Hit();
    EXPECT_FLOAT_EQ(boss->health, health);
    Object::FindObjectOfType<Level5>()->StartBattle();
    EXPECT_FALSE(Object::FindObjectOfType<Level5>()->isBattleStarted());
}

TEST_F(InspectorControllerTest, DogsStandOnTheCircleOfTheSmallestCountSoTheThirdSharesTheFirstsPlace) {
    boss->dogChance = 1.0f;
    boss->minDogsCount = 2;
    boss->maxDogsCount = 4;  // two or three dogs
    boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.1f;
    std::vector<Dog*> dogs;
    for (int seed = 1; seed < 40 && dogs.size() != 3; ++seed) {
        boss->DestroyAllDogs();
        Step();
        Random::InitState(seed);
        boss->StopAllCoroutines();
        boss->StartBattle();
        StepSeconds(0.15f);
        dogs = Object::FindObjectsOfType<Dog>();
    }
    ASSERT_EQ(dogs.size(), 3u);
    Vector3 centre = boss->transform()->position();
    std::vector<Vector3> at;
    for (Dog* d : dogs) at.push_back(d->transform()->position() - centre);
    int onFirst = 0, opposite = 0;
    for (const Vector3& p : at) {
        EXPECT_NEAR(p.magnitude(), boss->dogSpawnRadius, 0.01f);
        if (Vector3::Distance(p, Vector3(boss->dogSpawnRadius, 0, 0)) < 0.01f) ++onFirst;
        if (Vector3::Distance(p, Vector3(-boss->dogSpawnRadius, 0, 0)) < 0.01f) ++opposite;
    }
    EXPECT_EQ(onFirst, 2);
    EXPECT_EQ(opposite, 1);
}

TEST_F(InspectorControllerTest, TheSlamHurtsAPlayerOnTheGroundAndSparesOneInTheAir) {
    boss->dogChance = 0.0f;
    boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.1f;
    auto* controller = Object::FindObjectOfType<PlayerController>()->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    const struct {
        bool inAir;
        float health;
    } cases[] = {{false, 80.0f}, {true, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inAir ? "in the air" : "on the ground");
        Health()->health = 100.0f;
        boss->StopAllCoroutines();
        boss->StartBattle();
        if (boss->isDefeated()) FAIL();
        // The fists rise for 0.8 s of the slam's animation, then come down.
        for (int i = 0; i < 60 && !boss->monsterAnimator->GetCurrentAnimatorStateInfo(0).IsName("AttackTopDown"); ++i) Step();
        ASSERT_TRUE(boss->monsterAnimator->GetCurrentAnimatorStateInfo(0).IsName("AttackTopDown"));
        StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(Health()->Health(), 100.0f) << "not yet";
        if (c.inAir) Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, Vector3(0, 3.0f, 0));
        StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(Health()->Health(), c.health);
        Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, Vector3(0, 0.05f, 0));
        StepSeconds(1.0f);
    }
}

}  // namespace
