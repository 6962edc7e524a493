// The rising-wagon course: the row laid out from the spawner, the code's digits on the first
// wagons, red wagons that drop at once and white ones that wait at the top, the kill on touch,
// the say-again dialog once per run, and the chapter-2 keypad's code reaching the row.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/GameVariantType.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/PuzzleKeypad.h"
#include "trains/WagonFlying.h"
#include "trains/WagonSpawner.h"

using namespace engine;

namespace {

// A wagon template (body renderer in two parts, a trigger volume, a number label, a hit sound),
// a spawner made by MakeSpawner, a player far from the row and the dialog system.
class WagonSpawnerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();

        body = GameObject::Create("Player");
        body->SetTag("Player");
        body->transform()->SetPosition({30, 0, 0});
        health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();
        player = body->AddComponent<PlayerController>();
        controls = GameObject::Create("Controls");
        player->uiCanvas = controls;
        Camera* eye = GameObject::Create("Eye", body->transform())->AddComponent<Camera>();
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        dialogs->playerCamera = eye;

        wagon = Resources::CreateTemplate("TestFlyingWagon");
        wagon->transform()->SetPosition({0.5f, 7, -3});
        wagon->AddComponent<MeshRenderer>()->SetMaterial(Material::Create("Standard", "WagonBody"));
        GameObject* roof = GameObject::Create("Roof", wagon->transform());
        roof->AddComponent<MeshRenderer>()->SetMaterials({Material::Create(), Material::Create()});
        auto* volume = wagon->AddComponent<BoxCollider>();
        volume->SetSize({2, 3, 6});
        volume->SetIsTrigger(true);
        wagon->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* flying = wagon->AddComponent<WagonFlying>();
        flying->numberText = GameObject::Create("Number", wagon->transform())->AddComponent<TextMesh>();
        flying->hitSource = wagon->AddComponent<AudioSource>();
        flying->hitSource->playOnAwake = false;
        flying->hitSource->clip = AudioClip::CreateSilence("Hit", 0.1f);
    }

    WagonSpawner* MakeSpawner(const std::string& code) {
        GameObject* go = GameObject::Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<WagonSpawner>();
        spawner->wagonPrefab = wagon;
        spawner->codeString = code;
        go->SetActive(true);
        return spawner;
    }

    // Lays out the whole row and returns it.
    std::vector<Ref<WagonFlying>> FullRow(WagonSpawner* spawner) {
        Step();
        StepSeconds(WagonSpawner::WAGON_COUNT * spawner->spawnDelay + 0.1f);
        return spawner->wagons();
    }

    // Every material colour of the wagon's body parts.
    static std::vector<Color> Colors(WagonFlying* w) {
        std::vector<Color> out;
        for (MeshRenderer* r : w->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            for (Material* m : r->materials()) out.push_back(m->color());
        return out;
    }

    SoundManager* sound = nullptr;
    GameObject* body = nullptr;
    Vesk::PlayerStats::PlayerHealth* health = nullptr;
    PlayerController* player = nullptr;
    GameObject* controls = nullptr;
    DialogSystem* dialogs = nullptr;
    GameObject* wagon = nullptr;
};

TEST_F(WagonSpawnerTest, TheRowHasTenWagonsEightApartFromZ18LaidOutOverTwoSeconds) {
    WagonSpawner* spawner = MakeSpawner("");
    Step();
    EXPECT_EQ(spawner->wagons().size(), 1u);
    StepSeconds(1.0f);
    EXPECT_GT(spawner->wagons().size(), 3u);
    EXPECT_LT(spawner->wagons().size(), 8u);
    StepSeconds(1.1f);
    const auto& row = spawner->wagons();
    ASSERT_EQ(row.size(), 10u);
    for (size_t i = 0; i < row.size(); ++i) {
        // The template's own x, no rotation; the row stays at 10 however long it runs.
        EXPECT_FLOAT_EQ(row[i]->transform()->position().x, 0.5f) << i;
        EXPECT_FLOAT_EQ(row[i]->transform()->position().z, 18.0f + 8.0f * i) << i;
        EXPECT_EQ(row[i]->transform()->rotation(), Quaternion::identity()) << i;
    }
    StepSeconds(1.0f);
    EXPECT_EQ(spawner->wagons().size(), 10u);
    EXPECT_FLOAT_EQ(spawner->LastTrainPosition().z, 90.0f);
}

TEST_F(WagonSpawnerTest, TheCodeDigitsGoOnTheFirstWagonsInRowOrder) {
    struct Case {
        std::string code;
        std::vector<std::string> labels;  // the first wagons' labels; the rest show nothing
    };
    const std::vector<Case> cases{
        {"3712", {"3", "7", "1", "2"}},
        {"", {}},
        // A character that is no digit leaves its wagon blank, and so does 0.
        {"4x08", {"4", "", "", "8"}},
        // Only ten wagons: the rest of a long code is not shown.
        {"123456781234", {"1", "2", "3", "4", "5", "6", "7", "8", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        WagonSpawner* spawner = MakeSpawner(c.code);
        auto row = FullRow(spawner);
        ASSERT_EQ(row.size(), 10u);
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string expected = i < c.labels.size() ? c.labels[i] : "";
            EXPECT_EQ(row[i]->numberText->text, expected) << "wagon " << i;
        }
        for (auto& w : row) Object::DestroyImmediate(w->gameObject());
        Object::DestroyImmediate(spawner->gameObject());
    }
}

TEST_F(WagonSpawnerTest, SetCodeBeforeTheFirstFrameReplacesTheCode) {
    WagonSpawner* spawner = MakeSpawner("1111");
    spawner->SetCode("52");
    auto row = FullRow(spawner);
    EXPECT_EQ(row[0]->numberText->text, "5");
    EXPECT_EQ(row[1]->numberText->text, "2");
    EXPECT_EQ(row[2]->numberText->text, "");
}

TEST_F(WagonSpawnerTest, InitNumberShowsEveryNumberButMinusOneAndZero) {
    auto* w = Object::Instantiate(wagon)->GetComponent<WagonFlying>();
    struct Case {
        int number;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{-1, ""}, {0, ""}, {1, "1"}, {9, "9"}, {12, "12"}}) {
        w->numberText->text = "";
        w->InitNumber(c.number);
        EXPECT_EQ(w->numberText->text, c.shown) << c.number;
    }
}

// freeChance 0: every cycle is a red drop; 1: every cycle is white and waits at the top.
TEST_F(WagonSpawnerTest, RedWagonsDropAtOnceAndWhiteOnesWaitAtTheTop) {
    struct Case {
        float freeChance;
        bool fast;
        Color color;
    };
    for (const Case& c : std::vector<Case>{{0.0f, true, Color(1, 0, 0, 1)}, {1.0f, false, Color(1, 1, 1, 1)}}) {
        SCOPED_TRACE(c.fast ? "red" : "white");
        WagonFlying* flying = wagon->GetComponent<WagonFlying>();
        flying->freeChance = c.freeChance;
        auto* w = Object::Instantiate(wagon, Vector3(0, 1, 40), Quaternion::identity())->GetComponent<WagonFlying>();
        Step();
        EXPECT_EQ(w->lastCycleFast(), c.fast);
        for (const Color& got : Colors(w)) EXPECT_EQ(got, c.color);
        EXPECT_EQ(Colors(w).size(), 3u);
        EXPECT_TRUE(w->hitSource->isPlaying());
        EXPECT_FLOAT_EQ(w->targetPosition().y, 6.0f);
        // Rising with out-quad easing: well past halfway at half the rise time.
        StepSeconds(0.5f);
        EXPECT_GT(w->transform()->position().y, 4.0f);
        EXPECT_LT(w->transform()->position().y, 6.0f);
        StepSeconds(0.55f);
        EXPECT_NEAR(w->transform()->position().y, 6.0f, 0.01f);
        // 0.9 s after the top: a white one still waits, a red one is on its way down.
        StepSeconds(0.85f);
        if (c.fast) EXPECT_LT(w->transform()->position().y, 5.99f);
        else EXPECT_NEAR(w->transform()->position().y, 6.0f, 0.01f);
        // The fall takes 5 s with in-quad easing and ends at height 1; then the next cycle.
        const float fallEnds = c.fast ? 1.0f + 5.0f : 2.0f + 5.0f;
        StepSeconds(fallEnds - 1.9f - 0.1f);
        EXPECT_LT(w->transform()->position().y, 1.5f);
        EXPECT_EQ(w->cycles(), 1);
        StepSeconds(0.2f);
        EXPECT_EQ(w->cycles(), 2);
        Object::DestroyImmediate(w->gameObject());
    }
}

TEST_F(WagonSpawnerTest, AboutSixCyclesInTenAreRedWithTheDefaultChance) {
    Random::InitState(7);
    auto* w = Object::Instantiate(wagon, Vector3(0, 1, 40), Quaternion::identity())->GetComponent<WagonFlying>();
    w->riseSpeed = 0.05f;
    w->fallSpeed = 0.05f;
    w->waitTimeAtTop = 0.05f;
    Step();
    int red = 0;
    int cycles = 0;
    while (cycles < 200) {
        int before = w->cycles();
        Step();
        if (w->cycles() != before) {
            ++cycles;
            if (w->lastCycleFast()) ++red;
        }
    }
    EXPECT_GT(red, 95);
    EXPECT_LT(red, 145);
}

TEST_F(WagonSpawnerTest, AWagonThatTouchesThePlayerKillsHimAndEveryWagonStopsAfterItsCycle) {
    WagonSpawner* spawner = MakeSpawner("1234");
    auto row = FullRow(spawner);
    ASSERT_EQ(row.size(), 10u);
    EXPECT_TRUE(WagonSpawner::isFlying.value);
    Ref<WagonFlying> killer = row[2];

    // The player's capsule comes into the third wagon, wherever it is in its cycle.
    body->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    Vector3 at = killer->transform()->position();
    body->transform()->SetPosition({at.x, at.y - 1, at.z});
    Physics::SyncTransforms();
    StepSeconds(0.1f);

    EXPECT_FALSE(killer);
    EXPECT_FALSE(WagonSpawner::isFlying.value);
    EXPECT_FLOAT_EQ(health->health, 0.0f);
    EXPECT_FALSE(controls->activeSelf());
    // The row goes on from the newest wagon left.
    EXPECT_FLOAT_EQ(spawner->LastTrainPosition().z, 90.0f);

    // A cycle lasts at most 1 + 1 + 5 s: after that no wagon starts another one.
    std::vector<int> cycles;
    StepSeconds(7.5f);
    for (auto& w : row)
        if (w) cycles.push_back(w->cycles());
    StepSeconds(10.0f);
    size_t k = 0;
    for (auto& w : row)
        if (w) {
            EXPECT_EQ(w->cycles(), cycles[k++]);
            EXPECT_NEAR(w->transform()->position().y, 1.0f, 0.01f);
        }
    EXPECT_EQ(k, 9u);
}

TEST_F(WagonSpawnerTest, TheSayAgainDialogPlaysOncePerRun) {
    // The reminder, in case the shipped dialogs do not carry it yet.
    if (!dialogs->GetDialogFirstPhraseText(DialogType::C2_Level2_Start).size()) {
        auto* sequence = new DialogSequence();
        Resources::Adopt(sequence);
        sequence->dialogType = DialogType::C2_Level2_Start;
        DialogPhrase phrase;
        phrase.subtitle = "Again";
        phrase.audioClip = AudioClip::CreateSilence("Again", 0.5f);
        sequence->phrases.push_back(phrase);
        dialogs->dialogSequences().emplace_back(sequence);
    }
    WagonSpawner* spawner = MakeSpawner("");
    Step();
    EXPECT_FALSE(WagonSpawner::againSaid());
    size_t before = dialogs->queuedCount();
    spawner->SayAgain();
    EXPECT_TRUE(WagonSpawner::againSaid());
    ASSERT_EQ(dialogs->queuedCount(), before + 1);
    Step();
    ASSERT_NE(dialogs->currentSequence(), nullptr);
    EXPECT_EQ(dialogs->currentSequence()->dialogType, DialogType::C2_Level2_Start);
    // Again, and from a later spawner of the same run: nothing more.
    size_t after = dialogs->queuedCount();
    spawner->SayAgain();
    MakeSpawner("")->SayAgain();
    EXPECT_EQ(dialogs->queuedCount(), after);
}

// The code reaches the spawner whether the scene wakes it before or after the keypad, and the
// wagons show it.
TEST_F(WagonSpawnerTest, TheChapterTwoKeypadsCodeGoesOnTheWagons) {
    for (bool spawnerFirst : {true, false}) {
        SCOPED_TRACE(spawnerFirst ? "spawner first" : "keypad first");
        GameObject* go = GameObject::Create("Spawner");
        go->SetActive(false);
        auto* spawner = go->AddComponent<WagonSpawner>();
        spawner->wagonPrefab = wagon;
        if (spawnerFirst) go->SetActive(true);
        GameObject* pad = GameObject::Create("Keypad");
        pad->SetActive(false);
        auto* keypad = pad->AddComponent<PuzzleKeypad>();
        keypad->gameVariantType = GameVariantType::Chapter2;
        keypad->displayText = GameObject::Create("Display", pad->transform())->AddComponent<TextMesh>();
        pad->SetActive(true);
        if (!spawnerFirst) go->SetActive(true);
        auto row = FullRow(spawner);
        const std::string code = keypad->GetCode();
        ASSERT_EQ(code.size(), 4u);
        EXPECT_EQ(spawner->codeString, code);
        ASSERT_EQ(row.size(), 10u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(row[i]->numberText->text, std::string(1, code[i])) << i;
        EXPECT_EQ(row[4]->numberText->text, "");
        for (auto& w : row) Object::DestroyImmediate(w->gameObject());
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(pad);
    }
}

}  // namespace
