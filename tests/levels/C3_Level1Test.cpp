// The road level's script on a small road of two stretches: the labels and plates follow each
// painted mark at once, the door waits for the trigger before it, walking into a stretch brings
// its weather once, and the developer's key and the hazard.
#include <map>
#include <string>
#include <vector>

#include "DialogStandIns.h"
#include "EngineTest.h"
#include "core/SaveManager.h"
#include "levels/C3_Level1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/WallMarkSimple.h"
#include "trains/RoadPack.h"

using namespace engine;

namespace {

// Sets up a road of two stretches, Night with two marks and Snow with one, and checks how labels,
// plates, weather and door answer to the player. WithMaterial gives each mark and plate a material
// of its own with a named texture, so a swapped plate can be recognised by that name. The fixture
// fills the level while it is inactive, then wakes it and runs one frame, so each test starts on a
// running level. The tests act through Interact, EnterPack and CheckOpenDoor, and many results are
// read without a frame in between.
MeshRenderer* WithMaterial(GameObject* go, const std::string& texture) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    Material* material = Material::Create("Lit", go->name());
    material->SetMainTexture(Texture2D::Create(texture, 4, 4));
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Index i means the same stretch in roadPacks, doneRenderers and doneTextMeshses: 0 is Night, 1 is
// Snow. The packs and marks maps reach the same objects by name.
class C3_Level1Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* eye = GameObject::Create("Eye")->AddComponent<Camera>();
        dialogs = test::MakeDialogSystem(eye);
        test::EnsureSequence(dialogs, DialogType::C3_Level1_Puzzle);
        // Four seconds, so that the closing lines are still playing when the door test looks for
        // them about 1.6 s after the opening.
        test::EnsureSequence(dialogs, DialogType::C3_Level1_End, 4.0f);
        health = GameObject::Create("Player")->AddComponent<Vesk::PlayerStats::PlayerHealth>();

        GameObject* levelObject = GameObject::Create("Level");
        // Kept inactive until the lists are complete, so the level does not start up on
        // half-filled fields.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<C3_Level1>();
        level->doneTexture = Texture2D::Create("Done", 4, 4);
        // Its length is also the time the doors take to turn.
        level->doorOpenSound = AudioClip::CreateSilence("DoorOpen", 1.5f);
        level->doorLeft = GameObject::Create("doorLeft")->transform();
        level->doorRight = GameObject::Create("doorRight")->transform();
        const std::vector<std::pair<std::string, int>> road = {{"Night", 2}, {"Snow", 1}};
        for (const auto& [name, markCount] : road) {
            GameObject* go = GameObject::Create(name);
            auto* pack = go->AddComponent<RoadPack>();
            pack->settings.name = name;
            pack->settings.skybox = Material::Create("Skybox", name + "Sky");
            auto* ambience = go->AddComponent<AudioSource>();
            ambience->clip = AudioClip::CreateSilence(name + "Ambience", 4.0f);
            ambience->loop = true;
            // Silent and stopped at first, so a volume of 1 later can only come from the level
            // bringing in the stretch's weather.
            ambience->playOnAwake = false;
            ambience->volume = 0.0f;
            pack->settings.audioSource = ambience;
            // Two clearly different colours, so the ambient light shows which stretch set it.
            pack->settings.ambientColor = name == "Night" ? Color(0.05f, 0.05f, 0.2f, 1) : Color(0.6f, 0.6f, 0.7f, 1);
            for (int k = 0; k < markCount; ++k) {
                GameObject* markObject = GameObject::Create(name + "Mark" + std::to_string(k));
                WithMaterial(markObject, "Stencil");
                markObject->AddComponent<BoxCollider>();
                auto* mark = markObject->AddComponent<WallMarkSimple>();
                mark->textureToDraw = Texture2D::Create("Sprayed", 4, 4);
                pack->marks.emplace_back(mark);
                marks[name].push_back(mark);
            }
            // Pack, plate and label are added in the same pass; adding one without the others
            // would shift the shared index for the stretches after it.
            level->roadPacks.emplace_back(pack);
            level->doneRenderers.emplace_back(WithMaterial(GameObject::Create(name + "Plate"), "Blank"));
            auto* label = GameObject::Create(name + "Label")->AddComponent<TextMesh>();
            // A text the level would not write, so a label reading "0 / 2" proves it was filled
            // in.
            label->text = "? / ?";
            level->doneTextMeshses.emplace_back(label);
            packs[name] = pack;
        }
        level->mainPack = packs["Night"];
        levelObject->SetActive(true);
        Step();
    }

    std::string Label(size_t i) const { return level->doneTextMeshses[i]->text; }
    // Reads the texture through the renderer's own material, where the level puts doneTexture.
    std::string Plate(size_t i) const { return level->doneRenderers[i]->material()->mainTexture()->name(); }
    float DoorLeftYaw() const { return level->doorLeft->localEulerAngles().y; }
    float DoorRightYaw() const { return level->doorRight->localEulerAngles().y; }
    // Gives the empty string when no dialog plays, so a test can compare names without a null
    // check.
    std::string Talking() const {
        DialogSequence* s = dialogs->isPlaying() ? dialogs->currentSequence() : nullptr;
        return s ? EnumName(s->dialogType) : "";
    }
    void PaintAll() {
        for (auto& [name, list] : marks)
            for (WallMarkSimple* mark : list) mark->Interact();
    }

    DialogSystem* dialogs = nullptr;
    Vesk::PlayerStats::PlayerHealth* health = nullptr;
    C3_Level1* level = nullptr;
    std::map<std::string, RoadPack*> packs;
    std::map<std::string, std::vector<WallMarkSimple*>> marks;
};

TEST_F(C3_Level1Test, TheFirstFrameBringsTheMainWeatherTheOpeningLinesAndTrueLabels) {
    EXPECT_EQ(RoadPack::currentPack(), "Night");
    EXPECT_EQ(RenderSettings::skybox(), packs["Night"]->settings.skybox.get());
    // The weather is already there after SetUp's single frame; the opening lines are given one
    // more.
    Step();
    EXPECT_EQ(Talking(), "C3_Level1_Puzzle");
    EXPECT_EQ(Label(0), "0 / 2");
    EXPECT_EQ(Label(1), "0 / 1");
    EXPECT_EQ(Plate(0), "Blank");
}

TEST_F(C3_Level1Test, MarkingTheLastMarkOfAPackUpdatesItsLabelAndPlateAtOnce) {
    marks["Night"][0]->Interact();
    EXPECT_EQ(Label(0), "1 / 2");
    EXPECT_EQ(Plate(0), "Blank");
    marks["Night"][1]->Interact();
    // No frame in between: the same call that paints the mark finishes the stretch.
    EXPECT_EQ(Label(0), "2 / 2");
    EXPECT_EQ(Plate(0), "Done");
    EXPECT_EQ(Label(1), "0 / 1");
    EXPECT_EQ(Plate(1), "Blank");
    // One finished stretch is not enough: Night stands at 2 / 2 but Snow still at 0 / 1.
    EXPECT_FALSE(level->CheckMarks());
    marks["Snow"][0]->Interact();
    EXPECT_EQ(Label(1), "1 / 1");
    EXPECT_EQ(Plate(1), "Done");
    EXPECT_TRUE(level->CheckMarks());
}

TEST_F(C3_Level1Test, TheDoorWaitsForTheTriggerEvenWithEveryMarkPainted) {
    PaintAll();
    // Past the opening lines.
    for (int i = 0; i < 60 * 60 && dialogs->isPlaying(); ++i) Step();
    // The loop above is capped at 3600 frames so that a dialog that never ends cannot hang the
    // test. The extra second gives a door that opens by itself the time to show it.
    StepSeconds(1.0f);
    EXPECT_FALSE(level->isDoorOpened());
    EXPECT_NEAR(DoorLeftYaw(), 0.0f, 0.01f);

    // Called directly in place of walking into the trigger. The opened flag is set within the
    // call, before the doors have moved.
    level->CheckOpenDoor();
    EXPECT_TRUE(level->isDoorOpened());
    Step(2);
    // The doors turn over the sound's 1.5 s, the left one back and the right one forward.
    StepSeconds(0.75f);
    EXPECT_GT(DoorRightYaw(), 20.0f);
    EXPECT_LT(DoorRightYaw(), 70.0f);
    StepSeconds(0.85f);
    EXPECT_NEAR(DoorLeftYaw(), 270.0f, 0.5f);
    EXPECT_NEAR(DoorRightYaw(), 90.0f, 0.5f);
    EXPECT_EQ(Talking(), "C3_Level1_End");
}

TEST_F(C3_Level1Test, TheTriggerKeepsTheDoorShutWhileAStretchIsUnfinished) {
    marks["Night"][0]->Interact();
    marks["Snow"][0]->Interact();
    // Snow is complete and Night is one mark short. Repeated tries must neither add up to an
    // opening nor spoil the later one.
    for (int i = 0; i < 3; ++i) level->CheckOpenDoor();
    StepSeconds(2.0f);
    EXPECT_FALSE(level->isDoorOpened());
    EXPECT_NEAR(DoorLeftYaw(), 0.0f, 0.01f);
    EXPECT_EQ(Label(0), "1 / 2");
    // The last mark, and the next walk-up opens it.
    marks["Night"][1]->Interact();
    // Painting alone leaves the door shut; it takes a new check after the last mark.
    EXPECT_FALSE(level->isDoorOpened());
    level->CheckOpenDoor();
    EXPECT_TRUE(level->isDoorOpened());
}

TEST_F(C3_Level1Test, WalkingIntoAStretchBringsItsWeatherOnceAndItsAmbienceStays) {
    // Long enough for the ambience to fade in fully; the same wait is used after each change
    // below.
    StepSeconds(1.1f);
    AudioSource* night = packs["Night"]->settings.audioSource.get();
    AudioSource* snow = packs["Snow"]->settings.audioSource.get();
    EXPECT_FLOAT_EQ(night->volume, 1.0f);
    // The spawn's own stretch again (its trigger around the spawn): nothing changes.
    level->EnterPack(0);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(night->volume, 1.0f);
    level->EnterPack(1);
    // The second call comes in the middle of the change. It must not restart or reverse it: Night
    // still ends at 0 and Snow at 1.
    level->EnterPack(1);
    StepSeconds(1.1f);
    EXPECT_EQ(RoadPack::currentPack(), "Snow");
    EXPECT_EQ(RenderSettings::ambientLight(), packs["Snow"]->settings.ambientColor);
    EXPECT_FLOAT_EQ(night->volume, 0.0f);
    EXPECT_FLOAT_EQ(snow->volume, 1.0f);
    // A stretch the road does not have is reported and changes nothing.
    level->EnterPack(5);
    // The road has indexes 0 and 1 only, so 5 is logged and the current stretch stays.
    EXPECT_TRUE(test::Logged("no road pack 5"));
    EXPECT_EQ(RoadPack::currentPack(), "Snow");
}

TEST_F(C3_Level1Test, TheDevelopersKeyOpensTheDoorOnlyInDebugMode) {
    // Off has to come first: both passes share one level, and a door once opened would make the
    // check for the off case fail.
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SaveManager::SetDebugMode(debug);
        Keyboard::current()->QueueKey(Key::O, true);
        Step();
        // Released for a frame, so the next pass sends a fresh press and not a key still held
        // down.
        Keyboard::current()->QueueKey(Key::O, false);
        Step();
        EXPECT_EQ(level->isDoorOpened(), debug);
    }
    // Open, every check passes.
    EXPECT_TRUE(level->CheckMarks());
}

TEST_F(C3_Level1Test, GetDamageKills) {
    // A single call takes the health to zero at once; no frame is needed.
    level->GetDamage();
    EXPECT_EQ(health->health, 0.0f);
}

}  // namespace
