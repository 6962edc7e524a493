// Road packs: applying a pack silences every pack's ambience and cross-fades the sky, light and
// fog to its own; the current pack applied again only goes silent; the marks a pack counts; the
// flood pack's water that rises from its start and drowns the player.
#include <string>
#include <type_traits>
#include <vector>

#include "EngineTest.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/IRoadLevel.h"
#include "puzzles/WallMarkSimple.h"
#include "trains/RainRoadPack.h"
#include "trains/RoadPack.h"

using namespace engine;

namespace {

// The values that a pack fades to. The sky is not among them because it switches at once; MakePack
// gives each pack its own.
struct Weather {
    Color ambient;
    Color fog;
    float density;
};

// A pack with a looping ambience at volume 0, as the road's packs wait before the player comes.
template <class Pack = RoadPack>
Pack* MakePack(const std::string& name, Weather w, Transform* parent = nullptr, GameObject* water = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Kept inactive while the fields are filled in, so that the components wake at SetActive(true)
    // below with their settings complete.
    go->SetActive(false);
    auto* pack = go->AddComponent<Pack>();
    pack->settings.name = name;
    pack->settings.skybox = Material::Create("Skybox", name + "Sky");
    auto* ambience = go->AddComponent<AudioSource>();
    // A silent clip will do, since the tests read only the volume and whether the source is
    // playing.
    ambience->clip = AudioClip::CreateSilence(name + "Ambience", 4.0f);
    ambience->loop = true;
    ambience->playOnAwake = false;
    ambience->volume = 0.0f;
    pack->settings.audioSource = ambience;
    pack->settings.ambientColor = w.ambient;
    pack->settings.fogColor = w.fog;
    pack->settings.fogDensity = w.density;
    // Plain packs have no water field; for them this branch is dropped at compile time and the
    // water argument is ignored.
    if constexpr (std::is_same_v<Pack, RainRoadPack>) pack->water = water;
    go->SetActive(true);
    return pack;
}

// The three weathers differ in every value, so a fade that stops short or ends on the wrong pack
// shows up in ExpectWeatherOf.
const Weather kSunny{{0.9f, 0.8f, 0.6f, 1}, {0.8f, 0.8f, 0.9f, 1}, 0.002f};
const Weather kNight{{0.05f, 0.05f, 0.15f, 1}, {0.02f, 0.02f, 0.05f, 1}, 0.04f};
const Weather kStorm{{0.2f, 0.25f, 0.3f, 1}, {0.3f, 0.35f, 0.4f, 1}, 0.08f};

float Volume(const RoadPack* pack) { return pack->settings.audioSource->volume; }

// Holds only once the fades are over, so callers first wait about a second. The sky is compared by
// pointer, which tells apart even skies that look the same.
void ExpectWeatherOf(const RoadPack* pack) {
    EXPECT_EQ(RenderSettings::skybox(), pack->settings.skybox.get());
    EXPECT_EQ(RenderSettings::ambientLight(), pack->settings.ambientColor);
    EXPECT_EQ(RenderSettings::fogColor(), pack->settings.fogColor);
    EXPECT_NEAR(RenderSettings::fogDensity(), pack->settings.fogDensity, 1e-6f);
    EXPECT_TRUE(RenderSettings::fog());
}

class RoadPackTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = MakePack("Sunny", kSunny);
        b = MakePack("Night", kNight);
        // Gives both packs a frame to start before a test applies one.
        Step();
    }

    RoadPack* a = nullptr;
    RoadPack* b = nullptr;
};

TEST_F(RoadPackTest, ApplyingSwitchesTheSkyAtOnceAndFadesLightFogAndAmbienceIn) {
    const Color before = RenderSettings::ambientLight();
    a->ApplySettings();
    EXPECT_EQ(RoadPack::currentPack(), "Sunny");
    EXPECT_EQ(RenderSettings::skybox(), a->settings.skybox.get());
    EXPECT_TRUE(a->settings.audioSource->isPlaying());
    StepSeconds(0.25f);
    // Half-way through the light, a quarter of a second into the ambience.
    const Color mid = RenderSettings::ambientLight();
    EXPECT_NE(mid, before);
    EXPECT_NE(mid, kSunny.ambient);
    EXPECT_GT(Volume(a), 0.1f);
    EXPECT_LT(Volume(a), 1.0f);
    // At 0.55 s the ambience has reached full volume while the light is still moving, so the two
    // fades have different lengths. The light must be done by 1.05 s, after the next wait.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Volume(a), 1.0f);
    EXPECT_NE(RenderSettings::ambientLight(), kSunny.ambient);
    StepSeconds(0.5f);
    ExpectWeatherOf(a);
    EXPECT_FLOAT_EQ(Volume(b), 0.0f);
}

TEST_F(RoadPackTest, AThenBThenACrossFadesTwice) {
    a->ApplySettings();
    // Longer than either fade, so the second pack starts from settled weather; the test of a pack
    // entered mid-fade covers the other case.
    StepSeconds(1.1f);
    b->ApplySettings();
    EXPECT_EQ(RenderSettings::skybox(), b->settings.skybox.get());
    StepSeconds(0.25f);
    // Both ambiences on their way: A down, B up.
    EXPECT_GT(Volume(a), 0.0f);
    EXPECT_LT(Volume(a), 1.0f);
    EXPECT_GT(Volume(b), 0.0f);
    EXPECT_LT(Volume(b), 1.0f);
    StepSeconds(0.9f);
    ExpectWeatherOf(b);
    EXPECT_FLOAT_EQ(Volume(a), 0.0f);
    EXPECT_FLOAT_EQ(Volume(b), 1.0f);
    EXPECT_EQ(RoadPack::currentPack(), "Night");

    // Night is the current pack by now, so Sunny counts as a new one again and must fade in fully,
    // not be silenced as a repeat.
    a->ApplySettings();
    StepSeconds(1.1f);
    ExpectWeatherOf(a);
    EXPECT_FLOAT_EQ(Volume(a), 1.0f);
    EXPECT_FLOAT_EQ(Volume(b), 0.0f);
    EXPECT_EQ(RoadPack::currentPack(), "Sunny");
}

TEST_F(RoadPackTest, ApplyingTheCurrentPackAgainOnlySilencesIt) {
    a->ApplySettings();
    StepSeconds(1.1f);
    a->ApplySettings();
    StepSeconds(1.1f);
    // The weather stays A's, and every ambience is silent.
    ExpectWeatherOf(a);
    EXPECT_FLOAT_EQ(Volume(a), 0.0f);
    EXPECT_FLOAT_EQ(Volume(b), 0.0f);
    EXPECT_EQ(RoadPack::currentPack(), "Sunny");
}

TEST_F(RoadPackTest, APackEnteredMidFadeTakesOverFromWhereTheWeatherIs) {
    a->ApplySettings();
    // Stops while Sunny's light and ambience are both unfinished. Left running, its fade would end
    // within the 1.1 s wait below and could write its own values over Night's.
    StepSeconds(0.3f);
    b->ApplySettings();
    StepSeconds(1.1f);
    // The first fade does not finish on top of the second.
    ExpectWeatherOf(b);
    EXPECT_FLOAT_EQ(Volume(a), 0.0f);
    EXPECT_FLOAT_EQ(Volume(b), 1.0f);
}

TEST_F(RoadPackTest, ANamelessPackIsSaidAndStillAppliesOnce) {
    RoadPack* nameless = MakePack("Nameless", kStorm);
    // Only the weather name is cleared. The object keeps its name, which is how the message can
    // still say which pack is meant.
    nameless->settings.name.clear();
    Step();
    nameless->ApplySettings();
    EXPECT_TRUE(test::Logged("RoadPack: 'Nameless' has no weather name"));
    StepSeconds(1.1f);
    ExpectWeatherOf(nameless);
    EXPECT_FLOAT_EQ(Volume(nameless), 1.0f);
    // The second call silences the pack, so it is recognised as the current one even without a
    // name. The wait is shorter here because only the ambience has to fade.
    nameless->ApplySettings();
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Volume(nameless), 0.0f);
    a->ApplySettings();
    StepSeconds(1.1f);
    ExpectWeatherOf(a);
}

TEST_F(RoadPackTest, TheFogComesInFromClearAirWhenTheSceneHadNone) {
    RenderSettings::SetFog(false);
    RenderSettings::SetFogMode(FogMode::Linear);
    // A thick leftover density that must not be used as the starting point. One frame into a fade
    // from 0.5 the fog would still be far above Night's 0.04; starting from zero it is below, as
    // checked after the step.
    RenderSettings::SetFogDensity(0.5f);
    b->ApplySettings();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
    Step();
    EXPECT_LT(RenderSettings::fogDensity(), kNight.density);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), kNight.density);
}

// Counts a road level's checks, as its script would refresh its labels.
class CountingRoadLevel : public Behaviour, public IRoadLevel {
public:
    // Reports the road as unfinished whatever is painted, so the level never gets in the way of
    // the counting.
    bool CheckMarks() override {
        ++checks;
        return false;
    }
    int checks = 0;
};

TEST_F(RoadPackTest, ThePackCountsItsPaintedMarks) {
    struct Case {
        int marks;
        int painted;
        bool all;
    };
    // A pack without marks counts as complete, so an empty stretch holds nothing up. Two of three
    // is the near miss that must not pass.
    const std::vector<Case> cases{{0, 0, true}, {3, 0, false}, {3, 2, false}, {3, 3, true}};
    auto* level = GameObject::Create("Level")->AddComponent<CountingRoadLevel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.painted) + " of " + std::to_string(c.marks));
        // The counts go into the name, giving "Counted32" for two painted of three, because packs
        // of earlier cases stay in the scene and must not share a name.
        RoadPack* pack = MakePack("Counted" + std::to_string(c.marks) + std::to_string(c.painted), kSunny);
        std::vector<WallMarkSimple*> made;
        for (int i = 0; i < c.marks; ++i) {
            GameObject* go = GameObject::Create("Mark");
            go->AddComponent<MeshRenderer>()->SetMaterial(Material::Create());
            go->AddComponent<BoxCollider>();
            auto* mark = go->AddComponent<WallMarkSimple>();
            mark->textureToDraw = Texture2D::Create("Painted", 4, 4);
            pack->marks.emplace_back(mark);
            made.push_back(mark);
        }
        Step();
        // One level serves all the cases, so its count starts again here; after that each painted
        // mark must bring exactly one check.
        level->checks = 0;
        for (int i = 0; i < c.painted; ++i) made[static_cast<size_t>(i)]->Interact();
        EXPECT_EQ(level->checks, c.painted);
        EXPECT_EQ(pack->InteractedMarksCount(), c.painted);
        EXPECT_EQ(pack->TotalMarksCount(), c.marks);
        EXPECT_EQ(pack->IsAllMarksInteracted(), c.all);
    }
}

TEST_F(RoadPackTest, AReloadedRoadAppliesItsPackAfresh) {
    // The player dies on the first stretch and restarts: its weather and ambience come back.
    SceneManager::RegisterScene(1, "Road", [] { MakePack("Sunny", kSunny); });
    SceneManager::LoadSceneNow(1);
    Step();
    auto* first = Object::FindObjectOfType<RoadPack>();
    first->ApplySettings();
    StepSeconds(1.1f);
    SceneManager::LoadSceneNow(1);
    Step();
    // The first pack belonged to the scene that was replaced, so the new one is looked up instead
    // of using the old pointer.
    auto* again = Object::FindObjectOfType<RoadPack>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RoadPack::currentPack(), "");
    // This pack has the same name as the one applied before the reload. Were that name still
    // remembered, the call would only silence the pack and its weather would not come.
    again->ApplySettings();
    StepSeconds(1.1f);
    ExpectWeatherOf(again);
    EXPECT_FLOAT_EQ(Volume(again), 1.0f);
}

// The flood: the water starts 1 unit below the drowning height and rises at 0.1 units a second.
class RainRoadPackTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Player");
        body->SetTag("Player");
        health = body->AddComponent<Vesk::PlayerStats::PlayerHealth>();
        dry = MakePack("Dry", kSunny);
        GameObject* flood = GameObject::Create("Flood");
        // The parent is raised by 2 so that local and world heights differ: the water starts at
        // local 4, which is world 6. Code that mixed the two up would fail the checks.
        flood->transform()->SetPosition({0, 2, 0});
        water = GameObject::Create("Water", flood->transform());
        water->transform()->SetLocalPosition({3, 4, 7});
        rain = MakePack<RainRoadPack>("Rain", kStorm, flood->transform(), water);
        Step();
    }

    float WaterLocalY() const { return water->transform()->localPosition().y; }

    GameObject* body = nullptr;
    Vesk::PlayerStats::PlayerHealth* health = nullptr;
    RoadPack* dry = nullptr;
    GameObject* water = nullptr;
    RainRoadPack* rain = nullptr;
};

TEST_F(RainRoadPackTest, TheWaterRisesAndDrownsThePlayerAfterAboutTenSeconds) {
    rain->ApplySettings();
    // 9.5 s at 0.1 units a second lifts the water from 4 to 4.95, just under the drowning line at
    // local 5. The next second takes it past the line.
    StepSeconds(9.5f);
    EXPECT_NEAR(WaterLocalY(), 4.95f, 0.02f);
    EXPECT_FALSE(rain->isGameOver());
    EXPECT_GT(health->Health(), 0.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(rain->isGameOver());
    EXPECT_FLOAT_EQ(health->Health(), 0.0f);
    // The water closes over the view: world height of the drowning line plus 2.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(water->transform()->position().y, rain->dieWaterPosY + RainRoadPack::CoverHeight);
    // Waits on to show that the water stays at the covering height and does not climb further.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(water->transform()->position().y, rain->dieWaterPosY + RainRoadPack::CoverHeight);
}

TEST_F(RainRoadPackTest, LeavingTheFloodStopsTheWaterAndComingBackStartsItFromTheBottom) {
    rain->ApplySettings();
    StepSeconds(5.0f);
    dry->ApplySettings();
    // Read with no step after the other pack is applied, so the water must stop at once and not at
    // the end of a fade.
    const float stopped = WaterLocalY();
    EXPECT_NEAR(stopped, 4.5f, 0.02f);
    EXPECT_FALSE(rain->isWaterUp());
    // Long enough to matter: water still rising would go from 4.5 to 6.5, well past the line at 5,
    // and the player would drown.
    StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(WaterLocalY(), stopped);
    EXPECT_GT(health->Health(), 0.0f);

    rain->ApplySettings();
    // Also read before any step: the water is back at its starting world height, 2 + 4, with x and
    // z untouched.
    EXPECT_FLOAT_EQ(water->transform()->position().y, 6.0f);
    EXPECT_FLOAT_EQ(water->transform()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(water->transform()->position().z, 7.0f);
    // Had the water gone on from 4.5, the player would have drowned after 5 s; being alive at 9.5
    // s shows that the climb began again from 4.
    StepSeconds(9.5f);
    EXPECT_GT(health->Health(), 0.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(health->Health(), 0.0f);
}

TEST_F(RainRoadPackTest, TheWaterStaysStillUntilThePackIsApplied) {
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(WaterLocalY(), 4.0f);
    // Applying some other pack must not set the water going either.
    dry->ApplySettings();
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(WaterLocalY(), 4.0f);
}

}  // namespace
