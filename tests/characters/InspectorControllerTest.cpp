// The Inspector's rules, on the shipped arenas: hits count only in a freeze and only three a
// freeze, the twentieth beats him and stores the chapter's end, dogs stand on the circle of the
// smallest count, the slam spares a player in the air, and a beaten boss stays beaten. In the
// depot (level 10) he fights with his second set: laser sweeps and far lunges only.
#include <vector>

#include "EngineTest.h"
#include "characters/Dog.h"
#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "interaction/PlayerController.h"
#include "levels/Level5.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/PlayerPrefs.h"
#include "player/stats/PlayerHealth.h"
#include "player/utils/CharacterControllerExtensions.h"

using namespace engine;

namespace {

// Loads the shipped scene 5 and takes the boss from it, so his numbers are those of the arena
// unless a test overrides them. Hits go straight into ReceiveItem with a guitar made by hand; no
// player has to aim or throw.
class InspectorControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both stored values are written before the load, so whatever reads them while the scene
        // starts finds them in place.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(5);
        std::string error;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs with a
        // missing scene or a null boss.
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
    // Only the guitar may hurt him: another item is refused even in a freeze, and the health check
    // below would show it if it had counted.
    EXPECT_FALSE(boss->ReceiveItem(*spray));
    // Each accepted hit takes 5, so three of the four bring 100 down to 85 and the slider to 0.85.
    for (int i = 0; i < 4; ++i) Hit();
    EXPECT_FLOAT_EQ(boss->health, 85.0f) << "the fourth hit of a freeze does nothing";
    EXPECT_FLOAT_EQ(boss->healthSlider->fillAmount(), 0.85f);
    // The third hit ends the freeze at once; two seconds of thaw, then the loop resumes.
    Step(2);
    EXPECT_TRUE(boss->attackRadius->activeSelf());
    // During the thaw the contact damage is back while isFreeze still holds, so the two flags do
    // not change together.
    EXPECT_TRUE(boss->isFreeze);
    StepSeconds(2.1f);
    EXPECT_FALSE(boss->isFreeze);
}

TEST_F(InspectorControllerTest, TheTwentiethAcceptedHitBeatsHimAndTheChapterEndIsStored) {
    boss->StartBattle();
    // Seven freezes of three hits offer 21, one more than needed. The twentieth is freeze 6, i =
    // 1: 6 * 3 + 1 + 1 = 20, and the isDefeated checks stop both loops there.
    for (int freeze = 0; freeze < 7 && !boss->isDefeated(); ++freeze) {
        boss->Freeze();
        Step();
        for (int i = 0; i < 3 && !boss->isDefeated(); ++i) {
            Hit();
            if (freeze * 3 + i + 1 < 20) {
                EXPECT_FALSE(boss->isDefeated()) << "hit " << freeze * 3 + i + 1;
            }
        }
        // Waits out the two seconds of thaw, so that the next Freeze starts a new count of three.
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
    // The level must refuse too: isBattleStarted stays false when the battle is asked for after
    // the defeat.
    Object::FindObjectOfType<Level5>()->StartBattle();
    EXPECT_FALSE(Object::FindObjectOfType<Level5>()->isBattleStarted());
}

TEST_F(InspectorControllerTest, DogsStandOnTheCircleOfTheSmallestCountSoTheThirdSharesTheFirstsPlace) {
    // Certain dogs and a short wait make the first attack a dog attack, leaving only their number
    // to chance.
    boss->dogChance = 1.0f;
    boss->minDogsCount = 2;
    boss->maxDogsCount = 4;  // two or three dogs
    boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.1f;
    std::vector<Dog*> dogs;
    // Tries seeds until one gives three dogs, since two would not show the shared place. Seeding
    // before each battle makes the search the same on every run.
    for (int seed = 1; seed < 40 && dogs.size() != 3; ++seed) {
        boss->DestroyAllDogs();
        // Destroyed objects go at the end of a frame, so without this step the last try's dogs
        // could be counted with the new ones.
        Step();
        Random::InitState(seed);
        // Ends the battle loop of the previous try; otherwise two loops would attack side by side.
        boss->StopAllCoroutines();
        boss->StartBattle();
        // Just past the 0.1 s delay, so only the first attack's dogs have appeared.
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
        // The circle is divided by the smallest count, 2, so places lie 180 degrees apart: the
        // dogs stand at 0, 180 and 360 degrees. The third is back on +x with the first, and one
        // stands opposite on -x.
        if (Vector3::Distance(p, Vector3(boss->dogSpawnRadius, 0, 0)) < 0.01f) ++onFirst;
        if (Vector3::Distance(p, Vector3(-boss->dogSpawnRadius, 0, 0)) < 0.01f) ++opposite;
    }
    EXPECT_EQ(onFirst, 2);
    EXPECT_EQ(opposite, 1);
}

TEST_F(InspectorControllerTest, TheSlamHurtsAPlayerOnTheGroundAndSparesOneInTheAir) {
    // With dogs ruled out and a 0.1 s delay, the slam has to begin within the 60 frames polled
    // below.
    boss->dogChance = 0.0f;
    boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.1f;
    auto* controller = Object::FindObjectOfType<PlayerController>()->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    const struct {
        bool inAir;
        float health;
    } cases[] = {{false, 80.0f}, {true, 100.0f}};
    // Both cases run in one scene, so each resets the health and restarts the battle loop before
    // it begins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inAir ? "in the air" : "on the ground");
        Health()->health = 100.0f;
        boss->StopAllCoroutines();
        boss->StartBattle();
        if (boss->isDefeated()) FAIL();
        // The fists rise for 0.8 s of the slam's animation, then come down.
        for (int i = 0; i < 60 && !boss->monsterAnimator->GetCurrentAnimatorStateInfo(0).IsName("AttackTopDown"); ++i) Step();
        ASSERT_TRUE(boss->monsterAnimator->GetCurrentAnimatorStateInfo(0).IsName("AttackTopDown"));
        // 0.6 s is still short of the 0.8 s rise, so no damage may have fallen yet; the 0.4 s that
        // follow take the time to 1.0 s, past the blow.
        StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(Health()->Health(), 100.0f) << "not yet";
        // Lifted only about 0.2 s before the blow, so he has no time to fall back to the floor
        // first.
        if (c.inAir) Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, Vector3(0, 3.0f, 0));
        StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(Health()->Health(), c.health);
        // Puts him back on the floor for the next case, and the second after it lets the rest of
        // the slam play out.
        Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, Vector3(0, 0.05f, 0));
        StepSeconds(1.0f);
    }
}

// The second arena: the depot's turntable, the Inspector with his laser and far lunge.
class SecondArenaTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(10);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(10, &error)) << error;
        Step();
        boss = Object::FindObjectOfType<InspectorController>();
        ASSERT_NE(boss, nullptr);
        controller = Object::FindObjectOfType<PlayerController>()->GetComponent<CharacterController>();
        ASSERT_NE(controller, nullptr);
    }
    Vesk::PlayerStats::PlayerHealth* Health() { return Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>(); }
    void PutPlayer(Vector3 at) { Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, at); }
    // The beam's heading and the player's, seen from the boss, in degrees.
    float BeamHeading() const {
        // With x before z, 0 degrees is +z and the angle grows towards +x: a forward of (1, 0, 0)
        // gives 90. PlayerHeading uses the same convention, so the two can be subtracted.
        Vector3 f = boss->laserEffect->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    float PlayerHeading() const {
        Vector3 d = controller->transform()->position() - boss->transform()->position();
        return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    }
    // Starts battles on fresh seeds until the first attack is a laser sweep.
    bool StartALaserSweep() {
        // The delay is fixed at 0.2 s and the beam is looked for at 0.25 s, so on success the
        // sweep has only just begun. Callers rely on this to place the player before the beam
        // turns. The tries may have hurt him, so reset his health afterwards if it matters.
        boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.2f;
        for (int seed = 1; seed < 40; ++seed) {
            boss->StopAllCoroutines();
            Random::InitState(seed);
            boss->StartBattle();
            StepSeconds(0.25f);
            if (boss->laserEffect->activeSelf()) return true;
            StepSeconds(2.0f);  // a far lunge runs its course
        }
        return false;
    }

    InspectorController* boss = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(SecondArenaTest, TheDepotsBossIsChapterTwosAndFightsWithTheSecondAttackSet) {
    EXPECT_EQ(boss->gameVariantType, GameVariantType::Chapter2);
    // The attack sets count from 0, so 1 is the second set; the near-lunge test below writes this
    // field to switch between them.
    EXPECT_EQ(boss->currentChapter, 1);
    auto* level = Object::FindObjectOfType<Level5>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameVariantType, GameVariantType::Chapter2);
}

TEST_F(SecondArenaTest, HeOnlySweepsHisLaserAndLungesFarNeverDogsOrSlams) {
    boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 0.3f;
    // The player stands out of every reach in the passage and is not allowed to die.
    PutPlayer({0, 0.05f, -1.0f});
    Random::InitState(5);
    boss->StartBattle();
    // Taken before the first attack, as the references for how far he lunges and for the floor
    // staying still.
    const Vector3 start = boss->transform()->position(), groundAt = boss->ground->position();
    int sweeps = 0, lunges = 0;
    bool wasSweeping = false, wasLunging = false;
    // 40 s in frames of a sixtieth, long enough for both attacks to come round several times.
    for (float t = 0; t < 40.0f; t += 1.0f / 60.0f) {
        Health()->health = 100.0f;
        Step();
        ASSERT_TRUE(Object::FindObjectsOfType<Dog>().empty()) << "no dogs at " << t << " s";
        ASSERT_FALSE(boss->monsterAnimator->GetCurrentAnimatorStateInfo(0).IsName("AttackTopDown")) << t << " s";
        // Compared on each frame, because a shake that returned to its place would not show at the
        // end.
        ASSERT_EQ(boss->ground->position(), groundAt) << "the floor never shakes";
        bool sweeping = boss->laserEffect->activeSelf();
        // Both conditions are needed: he must be in a moving attack and more than 3 m from where
        // he began, so a short move is not counted as a far lunge.
        bool lunging = boss->isAttackingMove() && Vector3::Distance(boss->transform()->position(), start) > 3.0f;
        // Adds 1 only on the frame an attack begins. A sweep seen on a hundred frames in a row
        // still counts once, because wasSweeping is true from its second frame on.
        sweeps += sweeping && !wasSweeping;
        lunges += lunging && !wasLunging;
        wasSweeping = sweeping;
        wasLunging = lunging;
    }
    EXPECT_GE(sweeps, 2);
    EXPECT_GE(lunges, 2);
}

TEST_F(SecondArenaTest, ComingCloseSetsOffTheNearLungeOnlyInTheFirstAttackSet) {
    const struct {
        int attackSet;
        bool lunges;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("attack set " + std::to_string(c.attackSet));
        boss->StopAllCoroutines();
        boss->currentChapter = c.attackSet;
        // The whole case lasts 3.3 s, less than this delay, so no timed attack can fall into it
        // and a lunge can only come from the player being close.
        boss->minDelayBetweenAttacks = boss->maxDelayBetweenAttacks = 5.0f;
        boss->StartBattle();
        PutPlayer(boss->transform()->position() + Vector3(0, 0.05f, -1.0f));
        StepSeconds(0.3f);
        EXPECT_EQ(boss->isAttackingMove(), c.lunges);
        // Lets a lunge finish before the player is moved away, so the next case starts with him
        // out of reach.
        StepSeconds(2.0f);
        PutPlayer({0, 0.05f, 0});
        StepSeconds(1.0f);
    }
}

TEST_F(SecondArenaTest, TheSweepBurnsAPlayerInItsPathOnceAndSparesOneInTheAir) {
    const struct {
        bool inAir;
        float health;
    } cases[] = {{false, 80.0f}, {true, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inAir ? "in the air" : "on the ground");
        boss->StopAllCoroutines();
        // Stopping the coroutines does not switch off a beam that is already showing, and
        // StartALaserSweep would take a leftover one for a new sweep.
        boss->laserEffect->SetActive(false);
        PutPlayer({0, 0.05f, -1.0f});
        Step(2);
        ASSERT_TRUE(StartALaserSweep());
        // Before the beam starts turning: six metres off, a quarter turn from it.
        Vector3 side = boss->transform()->rotation() * Vector3::right();
        PutPlayer(boss->transform()->position() + side * 6.0f + Vector3(0, 0.05f, 0));
        Step();
        // Lunges during the search for a sweep may have cost health; from here on only the beam
        // can.
        Health()->health = 100.0f;
        bool lifted = false;
        // Runs until the beam goes out. The 240 frames (4 s) are a limit, and a sweep still going
        // by then fails the check after the loop.
        for (int i = 0; i < 240 && boss->laserEffect->activeSelf(); ++i) {
            // DeltaAngle goes the short way round: headings of 170 and -170 are 20 degrees apart,
            // not 340.
            float gap = std::abs(Mathf::DeltaAngle(BeamHeading(), PlayerHeading()));
            // Lifted once, when the beam is within 25 degrees, so he is still in the air as it
            // passes. An earlier jump would have him back on the floor, and repeated ones would
            // carry him ever higher.
            if (c.inAir && !lifted && gap < 25.0f && boss->laserEffect->activeSelf()) {
                PutPlayer(controller->transform()->position() + Vector3(0, 1.5f, 0));
                lifted = true;
            }
            Step();
        }
        EXPECT_FALSE(boss->laserEffect->activeSelf()) << "the sweep is one full turn";
        // One burn takes 20. The beam can cover him for several frames, so 80 also shows that it
        // does not burn on each of them.
        EXPECT_FLOAT_EQ(Health()->Health(), c.health);
        StepSeconds(1.0f);
    }
}

TEST_F(SecondArenaTest, FreezingDuringALaserSweepHidesTheBeamAtOnce) {
    PutPlayer({0, 0.05f, -1.0f});
    ASSERT_TRUE(StartALaserSweep());
    // Far enough in for the beam to be turning, and short of a full turn, as the next check
    // confirms.
    StepSeconds(0.8f);
    ASSERT_TRUE(boss->laserEffect->activeSelf());
    boss->Freeze();
    EXPECT_FALSE(boss->laserEffect->activeSelf());
    // Read right after the freeze and compared a second later. A sweep that kept turning him
    // without its beam would show here.
    const Quaternion held = boss->transform()->rotation();
    StepSeconds(1.0f);
    EXPECT_TRUE(boss->isFreeze);
    EXPECT_TRUE(Quaternion::Angle(held, boss->transform()->rotation()) < 0.01f) << "the sweep stopped with the beam";
}

TEST_F(SecondArenaTest, HisDefeatStoresChapterTwoDoneAndLevelZeroAndLeavesChapterOneAlone) {
    const struct {
        bool chapter1Done;
    } cases[] = {{true}, {false}};
    // Run with chapter 1's flag both ways: the true case would show it being cleared, the false
    // case it being set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter1Done ? "chapter 1 done" : "chapter 1 not done");
        SaveManager::SetIsChapter1Done(c.chapter1Done);
        SaveManager::SetIsChapter2Done(false);
        SaveManager::SetCurrentLevelNumber(10);
        // Reloading gives a new, unbeaten boss, so the pointer from SetUp or the last round is
        // stale and must be looked up again.
        ASSERT_TRUE(SceneManager::LoadSceneNow(10));
        Step();
        boss = Object::FindObjectOfType<InspectorController>();
        auto* level = Object::FindObjectOfType<Level5>();
        level->StartMeetDialog();
        Step();
        ASSERT_NE(DialogSystem::Instance()->currentSequence(), nullptr);
        EXPECT_EQ(DialogSystem::Instance()->currentSequence()->dialogType, DialogType::C2_Level5_Hello);
        level->StartBattle();
        for (int hit = 0; hit < 20 && !boss->isDefeated(); ++hit) {
            // Freezes him again when he is not frozen or has taken all the hits of this freeze,
            // without waiting for the thaw. At three a freeze this happens before hits 1, 4, 7 and
            // so on up to 19.
            if (!boss->isFreeze || boss->currentAttackCount() >= boss->maxFreezeAttackCount) {
                boss->Freeze();
                Step();
            }
            boss->GetDamage();
        }
        ASSERT_TRUE(boss->isDefeated());
        EXPECT_EQ(SaveManager::currentLevelNumber(), 0);
        EXPECT_TRUE(SaveManager::isChapter2Done());
        EXPECT_EQ(SaveManager::isChapter1Done(), c.chapter1Done) << "chapter 1's flag is not set again";
        EXPECT_FALSE(SaveManager::isChapter3Done());
        EXPECT_FALSE(Level5::dialogPlayed());
        // His end lines are chapter 2's.
        bool endLines = false;
        // Allows up to a minute of frames for the end dialog, which need not start in the frame of
        // the defeat.
        for (int i = 0; i < 60 * 60 && !endLines; ++i) {
            Step();
            DialogSequence* now = DialogSystem::Instance()->currentSequence();
            // The null check must come before dialogType is read, since there may be no current
            // sequence between dialogs.
            endLines = DialogSystem::Instance()->isPlaying() && now && now->dialogType == DialogType::C2_Level5_End;
        }
        EXPECT_TRUE(endLines);
    }
}

}  // namespace
