// The pairs game of the second chapter's yard: the rows it lays, the pairs it deals, what two
// open wagons lead to (a mismatch shuts, a match leaves one key, two chickens a monster), and
// the exit that opens a second after its last padlock.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/ListExtensions.h"
#include "interaction/HandItem.h"
#include "interaction/ItemPickup.h"
#include "interaction/Lock.h"
#include "interaction/OpenableCharacter.h"
#include "interaction/PlayerController.h"
#include "levels/C2_Level3.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "trains/WagonEnemy.h"
#include "trains/WagonOpenable.h"

using namespace engine;

namespace {

using test::LoggedErrors;

// Plays the pairs game of C2_Level3 on templates built in code and checks the outcome on a stepped
// clock. SetUp fills the level's fields but runs no frame, so a test can still change them; its
// first Step makes the level lay and deal its wagons. From then on the tests open wagons or
// padlocks directly, advance time with StepSeconds and read the result through OfKind, Keys and
// Played. Matched wagons are destroyed, so a test that looks at them afterwards holds a Ref, which
// then reads false, rather than a raw pointer.
class C2_Level3Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fixed before the level's first frame, so the shuffles drawn from this generator come out
        // the same in each run of the suite.
        ListExtensions::SetSeed(7);
        sound = test::MakeSoundManager();
        player = GameObject::Create("Player");
        // Ten units short of the first row, which is laid at z 15.
        player->transform()->SetPosition({0, 0, 5});
        player->AddComponent<PlayerController>();
        level = GameObject::Create("Level")->AddComponent<C2_Level3>();
        level->wagonsPrefab = {WagonTemplate("WagonRed"), WagonTemplate("WagonBlue")};
        for (OpenableWagonType type : {OpenableWagonType::Shrek, OpenableWagonType::Pepe, OpenableWagonType::Mike})
            level->gameCharacters.emplace_back(CharacterTemplate(type));
        level->chickenCharacter = ChickenTemplate();
        level->keyItemPrefab = KeyTemplate();
        level->wagonDisappearSound = gone;
        level->correctSound = correct;
        level->openDoorSound = doorSound;
        level->scarySound = scary;
        level->distanceBetweenWagons = 8;
        level->rowsCount = 8;
    }

    // The 90 degree turn and the 1.5 scale differ from the defaults on purpose: a laid wagon that
    // lost its template's turn or size would fail the placement test.
    GameObject* WagonTemplate(const std::string& name) {
        GameObject* tmpl = Resources::CreateTemplate(name);
        tmpl->transform()->SetLocalEulerAngles({0, 90, 0});
        tmpl->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        GameObject* lid = GameObject::Create("wagonTop", tmpl->transform());
        GameObject* place = GameObject::Create("characterPlace", tmpl->transform());
        auto* wagon = tmpl->AddComponent<WagonOpenable>();
        wagon->wagonTop = lid;
        wagon->characterPlace = place;
        return tmpl;
    }
    GameObject* CharacterTemplate(OpenableWagonType type) {
        GameObject* tmpl = Resources::CreateTemplate(std::string(EnumName(type)));
        tmpl->AddComponent<OpenableCharacter>()->type = type;
        return tmpl;
    }
    // Half size here, because a released monster is expected at 0.2: the two values tell a chicken
    // still in its wagon from one let loose.
    GameObject* ChickenTemplate() {
        GameObject* tmpl = CharacterTemplate(OpenableWagonType::Chicken);
        tmpl->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        tmpl->AddComponent<WagonEnemy>()->dontInteractAutomatically = true;
        return tmpl;
    }
    // The pickup lying in the yard and the hand item it gives are two templates linked by
    // handItem. The 90 degree pitch is what the match test looks for on the spawned key.
    ItemPickup* KeyTemplate() {
        GameObject* tmpl = Resources::CreateTemplate("KeyPickup");
        tmpl->transform()->SetLocalEulerAngles({90, 0, 0});
        GameObject* item = Resources::CreateTemplate("Key");
        HandItem* key = item->AddComponent<HandItem>();
        key->itemType = ItemType::Key;
        auto* pickup = tmpl->AddComponent<ItemPickup>();
        pickup->handItem = key;
        return pickup;
    }

    // Every wagon in play of a kind.
    std::vector<WagonOpenable*> OfKind(OpenableWagonType type) const {
        // A destroyed wagon or one with no character is skipped. The raw pointers returned hold
        // only until the level removes a wagon, so fetch them again after a match.
        std::vector<WagonOpenable*> found;
        for (const Ref<WagonOpenable>& wagon : level->wagons())
            if (wagon && wagon->myCharacter && wagon->myCharacter->type == type) found.push_back(wagon.get());
        return found;
    }
    // The key template carries an ItemPickup too, yet tests expect an empty list before a match:
    // this search must find spawned keys only.
    std::vector<ItemPickup*> Keys() const { return Object::FindObjectsOfType<ItemPickup>(); }
    // Counts the sound manager's children named after the clip, leaving out those already marked
    // for destruction. A sound therefore counts only as long as its object lives, not for the
    // whole test.
    int Played(const AudioClip* clip) const {
        int n = 0;
        for (Transform* child : sound->transform()->children())
            n += child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested();
        return n;
    }

    SoundManager* sound = nullptr;
    GameObject* player = nullptr;
    C2_Level3* level = nullptr;
    // Twenty seconds outlasts the waits in these tests, so a second play would still find the
    // first one alive and raise Played to 2. The door sound is short because its two seconds also
    // set how long the leaves turn.
    AudioClip* gone = AudioClip::CreateSilence("Gone", 20.0f);
    AudioClip* correct = AudioClip::CreateSilence("Correct", 20.0f);
    AudioClip* doorSound = AudioClip::CreateSilence("DoorOpen", 2.0f);
    AudioClip* scary = AudioClip::CreateSilence("Scary", 20.0f);
};

TEST_F(C2_Level3Test, EightRowsLayTenWagonsAtTheirPlacesInTheTemplatesTurnAndSize) {
    Step();
    // A multiset makes the laying order irrelevant but still counts two wagons on one spot twice.
    std::multiset<std::pair<float, float>> places;
    for (const Ref<WagonOpenable>& wagon : level->wagons()) {
        Transform* t = wagon->transform();
        places.insert({t->position().x, t->position().z});
        EXPECT_FLOAT_EQ(t->position().y, 1.0f);
        EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);
        EXPECT_NEAR(t->localScale().x, 1.5f, 1e-5f);
    }
    // Rows step by distanceBetweenWagons: 15, 23, 31, 39. Within a row the wagons are 3.8 apart
    // and centred on x 0, so two stand at ±1.9 and three at -3.8, 0 and 3.8. The comparison is
    // exact, so even a rounding change in the level's arithmetic shows here.
    const std::multiset<std::pair<float, float>> expected = {
        {-1.9f, 15}, {1.9f, 15}, {-3.8f, 23}, {0, 23}, {3.8f, 23}, {-1.9f, 31}, {1.9f, 31}, {-3.8f, 39}, {0, 39}, {3.8f, 39}};
    EXPECT_EQ(places, expected);
}

TEST_F(C2_Level3Test, TheRowsCountGivesTwoWagonsOnEvenRowsAndThreeOnOddOnes) {
    struct Case {
        int rowsCount;
        size_t wagons;
    };
    // Rows come in couples of 2 + 3 = 5 wagons, one couple for each started four of rowsCount: 2
    // gives one couple, 6 and 8 give two, 10 and 12 give three.
    for (const Case& c : {Case{2, 5}, Case{6, 10}, Case{8, 10}, Case{10, 15}, Case{12, 15}}) {
        C2_Level3* fresh = GameObject::Create("Level")->AddComponent<C2_Level3>();
        // With gameCharacters left empty there are no pairs to deal, so even the five-wagon case
        // has enough room.
        fresh->wagonsPrefab = level->wagonsPrefab;
        fresh->chickenCharacter = level->chickenCharacter;
        fresh->rowsCount = c.rowsCount;
        Step();
        EXPECT_EQ(fresh->wagons().size(), c.wagons) << "rowsCount " << c.rowsCount;
        Object::Destroy(fresh->gameObject());
    }
}

TEST_F(C2_Level3Test, EveryKindSitsInExactlyTwoWagonsAndChickensFillTheRest) {
    Step();
    ASSERT_EQ(level->wagons().size(), 10u);
    for (OpenableWagonType type : {OpenableWagonType::Shrek, OpenableWagonType::Pepe, OpenableWagonType::Mike})
        EXPECT_EQ(OfKind(type).size(), 2u) << EnumName(type);
    // Ten wagons less three pairs leave four, enough for two chicken pairs.
    EXPECT_EQ(OfKind(OpenableWagonType::Chicken).size(), 4u);
    for (const Ref<WagonOpenable>& wagon : level->wagons()) EXPECT_FALSE(wagon->isOpen);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

TEST_F(C2_Level3Test, DealsDifferOverSeedsAndEachRestartDealsAnew) {
    std::set<std::vector<int>> deals;
    for (int run = 0; run < 4; ++run) {
        C2_Level3* fresh = GameObject::Create("Level")->AddComponent<C2_Level3>();
        fresh->wagonsPrefab = level->wagonsPrefab;
        fresh->gameCharacters = level->gameCharacters;
        fresh->chickenCharacter = level->chickenCharacter;
        // Moves each run's rows 100 further along z, away from those of the runs before, which are
        // not destroyed.
        fresh->startPosZ = 100.0f * static_cast<float>(run + 1);
        Step();
        // Kinds read along the rows, as a player would walk them.
        std::vector<std::pair<Vector3, int>> seen;
        for (const Ref<WagonOpenable>& wagon : fresh->wagons())
            seen.push_back({wagon->transform()->position(), static_cast<int>(wagon->myCharacter->type)});
        // The order of wagons() says nothing about where a kind lies, so the deal is sorted by row
        // and then by x before it is compared.
        std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) {
            return a.first.z != b.first.z ? a.first.z < b.first.z : a.first.x < b.first.x;
        });
        std::vector<int> kinds;
        for (const auto& s : seen) kinds.push_back(s.second);
        deals.insert(kinds);
    }
    // The seed is set once in SetUp and the generator runs on through all four deals. One chance
    // repeat is tolerated.
    EXPECT_GE(deals.size(), 3u);
}

TEST_F(C2_Level3Test, TooFewWagonsForThePairsLogAndDealOnlyWholePairs) {
    level->rowsCount = 2;  // five wagons for three pairs
    Step();
    ASSERT_EQ(level->wagons().size(), 5u);
    EXPECT_TRUE(test::Logged("5 wagons cannot hold 3 pairs"));
    std::map<OpenableWagonType, int> dealt;
    for (const Ref<WagonOpenable>& wagon : level->wagons()) dealt[wagon->myCharacter->type] += 1;
    // Two whole pairs take four of the five wagons; the fifth gets a chicken rather than half of
    // the third pair.
    EXPECT_EQ(dealt[OpenableWagonType::Chicken], 1);
    int pairs = 0;
    for (const auto& [type, count] : dealt) {
        if (type == OpenableWagonType::Chicken) continue;
        EXPECT_EQ(count, 2) << "no character without its twin: " << EnumName(type);
        ++pairs;
    }
    EXPECT_EQ(pairs, 2);
}

TEST_F(C2_Level3Test, AMismatchShutsBothHalfASecondLaterAndLeavesNoKey) {
    Step();
    WagonOpenable* shrek = OfKind(OpenableWagonType::Shrek)[0];
    WagonOpenable* pepe = OfKind(OpenableWagonType::Pepe)[0];
    shrek->Open();
    // Longer than the half second of a mismatch, which shows that the delay starts with the second
    // opening and not the first.
    StepSeconds(1.0f);
    EXPECT_TRUE(shrek->isOpen) << "one open wagon waits for its partner";
    pepe->Open();
    // The checks at 0.45 s and 0.55 s bracket the half second after the second wagon opened.
    StepSeconds(0.45f);
    EXPECT_TRUE(shrek->isOpen);
    EXPECT_TRUE(pepe->isOpen);
    StepSeconds(0.1f);
    EXPECT_FALSE(shrek->isOpen);
    EXPECT_FALSE(pepe->isOpen);
    // Leaves time for a wrongly started match to show itself, since a key would come after 0.4 s.
    StepSeconds(1.0f);
    EXPECT_EQ(level->wagons().size(), 10u);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(Played(gone), 0);
}

TEST_F(C2_Level3Test, AThirdWagonOpenedDuringAMismatchIsNotMatchedUntilThePairHasShut) {
    Step();
    std::vector<WagonOpenable*> shreks = OfKind(OpenableWagonType::Shrek);
    WagonOpenable* pepe = OfKind(OpenableWagonType::Pepe)[0];
    shreks[0]->Open();
    pepe->Open();
    StepSeconds(0.2f);
    // The twin of the first opens while the mismatch still stands open.
    shreks[1]->Open();
    // 0.2 + 0.35 = 0.55 s after the mismatch began, so its half second is over. The third wagon
    // must be neither shut with the pair nor matched with its twin.
    StepSeconds(0.35f);
    EXPECT_FALSE(shreks[0]->isOpen);
    EXPECT_FALSE(pepe->isOpen);
    EXPECT_TRUE(shreks[1]->isOpen);
    StepSeconds(1.0f);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(level->wagons().size(), 10u);
    EXPECT_TRUE(shreks[1]->isOpen) << "alone now, it waits for the next wagon";

    // Its twin opened again makes the pair.
    shreks[0]->Open();
    StepSeconds(1.0f);
    EXPECT_EQ(Keys().size(), 1u);
    EXPECT_EQ(level->wagons().size(), 8u);
}

TEST_F(C2_Level3Test, TwoWagonsLeftOpenWhileAMismatchShutAreJudgedOnceItHasShut) {
    Step();
    std::vector<WagonOpenable*> mikes = OfKind(OpenableWagonType::Mike);
    OfKind(OpenableWagonType::Shrek)[0]->Open();
    OfKind(OpenableWagonType::Pepe)[0]->Open();
    StepSeconds(0.1f);
    // Both open inside the mismatch's half second, and nothing is opened later. The level has to
    // look at the open wagons again by itself once the first two shut.
    mikes[0]->Open();
    mikes[1]->Open();
    StepSeconds(0.45f);  // the mismatch has shut; the two left open are a pair
    StepSeconds(1.0f);
    EXPECT_EQ(Keys().size(), 1u);
    EXPECT_TRUE(OfKind(OpenableWagonType::Mike).empty());
}

TEST_F(C2_Level3Test, AMatchLeavesExactlyOneKeyFourTenthsOfASecondLaterAboveTheNearerWagon) {
    Step();
    std::vector<WagonOpenable*> pepes = OfKind(OpenableWagonType::Pepe);
    Ref<WagonOpenable> a(pepes[0]), b(pepes[1]);
    // The player stands by the second.
    const Vector3 nearer = b->transform()->position();
    // About 2.3 from the second wagon, while a neighbour in the same row would be at least 3.9
    // away, so the second is the nearer one in any deal. It is also the one opened last, so the
    // key's place cannot be mistaken for that of the first opened.
    player->transform()->SetPosition(nearer + Vector3(0.5f, -1.0f, -2.0f));
    a->Open();
    StepSeconds(0.7f);
    b->Open();
    // 0.35 s and then 0.45 s after the second opening, on either side of the four tenths. The 0.7
    // s the first wagon stood open alone does not count.
    StepSeconds(0.35f);
    EXPECT_TRUE(Keys().empty());
    StepSeconds(0.1f);
    std::vector<ItemPickup*> keys = Keys();
    ASSERT_EQ(keys.size(), 1u);
    const Vector3 at = keys[0]->transform()->position();
    EXPECT_NEAR(at.x, nearer.x, 1e-4f);
    EXPECT_NEAR(at.y, nearer.y + 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, nearer.z, 1e-4f);
    EXPECT_LT(Quaternion::Angle(keys[0]->transform()->rotation(), Quaternion::Euler(90, 0, 0)), 0.1f);
    StepSeconds(0.2f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(level->wagons().size(), 8u);
    EXPECT_EQ(Played(gone), 1) << "the first wagon chimes, the second goes quietly";
    // A repeated judgement of the same pair would leave a second key by now.
    StepSeconds(2.0f);
    EXPECT_EQ(Keys().size(), 1u);
}

TEST_F(C2_Level3Test, TwoChickensReleaseASmallWalkingMonsterAndNoKey) {
    Step();
    std::vector<WagonOpenable*> chickens = OfKind(OpenableWagonType::Chicken);
    ASSERT_GE(chickens.size(), 2u);
    // The player stands right by the first; the second is the farther one.
    player->transform()->SetPosition(chickens[0]->transform()->position() + Vector3(0, -1, -1.5f));
    Ref<WagonOpenable> near(chickens[0]), far(chickens[1]);
    // Taken before the wagons open: the farther chicken leaves its wagon and the nearer one is
    // destroyed, so neither could be fetched from a wagon later.
    Ref<GameObject> released(far->character());
    Ref<GameObject> eaten(near->character());
    near->Open();
    far->Open();
    Step();
    ASSERT_TRUE(released);
    // Without a parent its local scale is its real size, and it outlives the wagon it sat in.
    EXPECT_EQ(released->transform()->parent(), nullptr);
    EXPECT_NEAR(released->transform()->localScale().x, 0.2f, 1e-5f);
    EXPECT_NEAR(released->transform()->localScale().y, 0.2f, 1e-5f);
    auto* monster = released->GetComponent<WagonEnemy>();
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(monster->distanceToWalk, 100.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(near);
    EXPECT_FALSE(far);
    EXPECT_FALSE(eaten) << "the nearer chicken goes with its wagon";
    EXPECT_TRUE(released);
    EXPECT_NEAR(released->transform()->localScale().y, 0.2f, 1e-5f) << "nothing grows it back";
    EXPECT_EQ(Played(gone), 0);
    StepSeconds(1.5f);
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(monster->IsAwakened());
    EXPECT_EQ(Played(scary), 1);
    // Measured again a second later: the monster must close in on the player, not merely move.
    const float before = Vector3::Distance(released->transform()->position(), player->transform()->position());
    StepSeconds(1.0f);
    EXPECT_TRUE(monster->IsWalking());
    EXPECT_LT(Vector3::Distance(released->transform()->position(), player->transform()->position()), before);

    // A second pair of chickens: another monster, the scare not again.
    chickens = OfKind(OpenableWagonType::Chicken);
    // Two of the four dealt chickens are used up. The released one does not appear here, as OfKind
    // looks only into wagons in play.
    ASSERT_EQ(chickens.size(), 2u);
    chickens[0]->Open();
    chickens[1]->Open();
    StepSeconds(3.0f);
    // One monster per pair; the nearer chicken of each pair has gone with its wagon.
    EXPECT_EQ(Object::FindObjectsOfType<WagonEnemy>().size(), 2u);
    EXPECT_EQ(Played(scary), 1);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(C2_Level3Test, TheLeavesSwingOpenOneSecondAfterTheLastLockNotBefore) {
    GameObject* left = GameObject::Create("doorLeft");
    GameObject* right = GameObject::Create("doorRight");
    level->doorLeft = left;
    level->doorRight = right;
    std::vector<Lock*> padlocks;
    for (int i = 0; i < 3; ++i) {
        GameObject* padlock = GameObject::Create("Padlock" + std::to_string(i));
        padlocks.push_back(padlock->AddComponent<Lock>());
        level->locks.emplace_back(padlocks.back());
    }
    Step();
    // The first and last of the list, so a level that looked only at one end would open too early.
    padlocks[0]->Interact();
    padlocks[2]->Interact();
    StepSeconds(3.0f);
    EXPECT_EQ(Played(correct), 0);
    EXPECT_NEAR(left->transform()->localEulerAngles().y, 0.0f, 1e-3f);

    padlocks[1]->Interact();
    // No frame has passed since the last padlock: the chime belongs to the same call, while the
    // doors wait a second.
    EXPECT_EQ(Played(correct), 1);
    StepSeconds(0.95f);
    EXPECT_NEAR(left->transform()->localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(right->transform()->localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(Played(doorSound), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Played(doorSound), 1);
    // Over the door sound's two seconds.
    StepSeconds(1.0f);
    const float midway = left->transform()->localEulerAngles().y;
    // About 1.05 s into the two-second turn. A left leaf turning towards -90 reads as 360 less the
    // angle, so halfway is near 315 and the end is 270; the wide bounds only ask that it is under
    // way.
    EXPECT_GT(midway, 271.0f);
    EXPECT_LT(midway, 359.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(left->transform()->localEulerAngles().y, 270.0f, 0.1f);
    EXPECT_NEAR(right->transform()->localEulerAngles().y, 90.0f, 0.1f);
}

TEST_F(C2_Level3Test, TheScareOfWakingMonstersPlaysOncePerScene) {
    Step();
    level->PlayScarySound();
    // The first play's object is still alive, so a second one would make the count 2.
    level->PlayScarySound();
    EXPECT_EQ(Played(scary), 1);
}

}  // namespace
