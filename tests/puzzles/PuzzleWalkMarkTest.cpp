// The picture puzzle of the first level: the puzzle picks the pictures and dresses the icons,
// the spray repaints marks, the check button counts, springs back or opens the door, and the
// level flags follow.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/ConditionManager.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "puzzles/PuzzleCheckButton.h"
#include "puzzles/PuzzleWalkMark.h"
#include "puzzles/WallMarkLevel1.h"
#include "trains/WagonSolid.h"

using namespace engine;

namespace {

// The sequences the dialog system started, in order.
class DialogLog {
public:
    // Call it after each frame, as Run does; a dialog that starts and ends between two calls goes
    // unnoticed. A start is noted when playing begins after silence or when the playing sequence
    // changes, so one dialog spread over many frames is logged once.
    void Watch() {
        DialogSequence* now = DialogSystem::Instance() ? DialogSystem::Instance()->currentSequence() : nullptr;
        bool playing = DialogSystem::Instance() && DialogSystem::Instance()->isPlaying();
        if (now && playing && (!_wasPlaying || now != _last)) started.push_back(now->dialogType);
        _last = playing ? now : nullptr;
        _wasPlaying = playing;
    }
    std::vector<DialogType> started;

private:
    DialogSequence* _last = nullptr;
    bool _wasPlaying = false;
};

// The stage is small enough to count by hand: three pictures, two icons, three marks of the first
// wagon and two of the second. Tests drive it by spraying marks and pressing the button, then read
// the icon labels, condition flags, sounds and door angles.
class PuzzleWalkMarkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
        conditions = GameObject::Create("Conditions")->AddComponent<ConditionManager>();
        GameObject* dialogObject = GameObject::Create("Dialogs");
        auto* voice = dialogObject->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        auto* dialogs = dialogObject->AddComponent<DialogSystem>();
        dialogs->audioSource = voice;
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        inventory = GameObject::Create("Player")->AddComponent<Inventory>();

        // One picture more than there are icons, so one of those picked is asked for by neither.
        for (const char* name : {"Pictures/A", "Pictures/B", "Pictures/C"})
            pictures.push_back(Texture2D::Create(name, 4, 4));
        // Left out of the puzzle's texture pack, so a mark that was never sprayed cannot be right.
        blank = Texture2D::Create("Pictures/Blank", 4, 4);
        for (int k = 0; k < 2; ++k) icons.push_back(MakeIcon("Icon" + std::to_string(k)));
        // The uneven numbers keep the two labels apart: the first icon counts out of 3, the second
        // out of 2.
        for (int i = 0; i < 3; ++i) wagon1.push_back(MakeMark(WallMarkType::Wagon1));
        for (int i = 0; i < 2; ++i) wagon2.push_back(MakeMark(WallMarkType::Wagon2));

        doorLeft = GameObject::Create("DoorLeft");
        doorRight = GameObject::Create("DoorRight");
        // The fields can be filled after the component is added because the puzzle picks its
        // pictures in Start, which waits for the first Step or a direct call. A test may therefore
        // still change the scene before its first Step.
        puzzle = GameObject::Create("Puzzle")->AddComponent<PuzzleWalkMark>();
        for (Texture2D* t : pictures) puzzle->texturesPack.emplace_back(t);
        for (GameObject* icon : icons) puzzle->puzzleIcons.emplace_back(icon);
        puzzle->doorLeft = doorLeft;
        puzzle->doorRight = doorRight;
        puzzle->doorOpenSound = doorSound;
        puzzle->wagonsShake = rumble;

        GameObject* buttonObject = GameObject::Create("Button");
        buttonObject->AddComponent<BoxCollider>();
        button = buttonObject->AddComponent<PuzzleCheckButton>();
        cap = GameObject::Create("Cap", buttonObject->transform())->AddComponent<SkinnedMeshRenderer>();
        button->buttonRenderer = cap;
        button->buttonSound = click;
        button->errorSound = buzz;
        button->successSound = chime;
        // Made as a template and not put in the inventory: marks are handed it directly, while the
        // player counts as having no spray until a test adds it.
        spray = Resources::CreateTemplate("Spray")->AddComponent<HandItem>();
        spray->itemType = ItemType::Spray;
    }

    // Mirrors the layout the puzzle expects: the picture's renderer is the first child and the
    // label sits deeper, below the frame. Swapping the two children would put the wrong object at
    // index 0.
    GameObject* MakeIcon(const std::string& name) {
        GameObject* icon = GameObject::Create(name);
        GameObject* picture = GameObject::Create("Picture", icon->transform());
        picture->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Lit", name + "Picture"));
        GameObject* frame = GameObject::Create("Frame", icon->transform());
        GameObject::Create("Label", frame->transform())->AddComponent<TextMesh>()->text = "0 / 0";
        return icon;
    }
    WallMarkLevel1* MakeMark(WallMarkType type) {
        GameObject* go = GameObject::Create("Mark");
        // A separate material for each mark, so that repainting one cannot recolour the others.
        Material* paint = Material::Create("Lit", "MarkPaint");
        paint->SetMainTexture(blank);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(paint);
        go->AddComponent<BoxCollider>();
        auto* mark = go->AddComponent<WallMarkLevel1>();
        mark->wallMarkType = type;
        return mark;
    }

    // Reads what is really drawn, so a test can compare it with the mark's own currentTexture.
    static Texture2D* Shown(WallMarkLevel1* mark) { return mark->GetComponent<Renderer>()->material()->mainTexture(); }
    // The index is both the icon's place and the value of its mark type. The checked access throws
    // if the puzzle has not started yet.
    Texture2D* Needed(int k) const { return puzzle->puzzleElements().at(static_cast<size_t>(k)).NeededTexture.get(); }
    // Gives the first picked picture that neither icon asks for, or null if there is none.
    Texture2D* Unwanted() const {
        for (const Ref<Texture2D>& t : puzzle->currentRandomUniqueTextures)
            if (t.get() != Needed(0) && t.get() != Needed(1)) return t.get();
        return nullptr;
    }
    std::string Label(int k) const { return puzzle->puzzleElements().at(static_cast<size_t>(k)).Text->text; }
    // Sprays a mark until it shows `picture`.
    void PaintTo(WallMarkLevel1* mark, Texture2D* picture) {
        // The next picture is random, so the wanted one may take several sprays. The limit of 50
        // turns a picture that cannot come up into a failed assertion instead of an endless loop.
        // A mark that already shows it is not sprayed at all.
        for (int i = 0; i < 50 && mark->currentTexture.get() != picture; ++i) mark->ReceiveItem(*spray);
        ASSERT_EQ(mark->currentTexture.get(), picture);
    }
    void PaintAllRight() {
        for (WallMarkLevel1* m : wagon1) PaintTo(m, Needed(0));
        for (WallMarkLevel1* m : wagon2) PaintTo(m, Needed(1));
    }
    // Used in place of StepSeconds where dialogs matter, because the log has to look after each
    // single frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            log.Watch();
        }
    }
    int Played(const AudioClip* clip) const {
        int n = 0;
        // Copies already marked for removal are left out. The clips here are short, so this is the
        // number sounding now and falls back to 0 once they have played out.
        for (Transform* child : sound->transform()->children())
            n += child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested();
        return n;
    }
    float Yaw(GameObject* go) const { return go->transform()->localEulerAngles().y; }

    SoundManager* sound = nullptr;
    ConditionManager* conditions = nullptr;
    Inventory* inventory = nullptr;
    std::vector<Texture2D*> pictures;
    Texture2D* blank = nullptr;
    std::vector<GameObject*> icons;
    std::vector<WallMarkLevel1*> wagon1, wagon2;
    GameObject *doorLeft = nullptr, *doorRight = nullptr;
    PuzzleWalkMark* puzzle = nullptr;
    PuzzleCheckButton* button = nullptr;
    SkinnedMeshRenderer* cap = nullptr;
    HandItem* spray = nullptr;
    DialogLog log;
    AudioClip* click = AudioClip::CreateSilence("Click", 0.2f);
    AudioClip* buzz = AudioClip::CreateSilence("Buzz", 0.5f);
    // Long enough to be still sounding when it is looked for 0.1 s after it was due.
    AudioClip* chime = AudioClip::CreateSilence("Chime", 1.5f);
    AudioClip* doorSound = AudioClip::CreateSilence("DoorSound", 1.0f);
    AudioClip* rumble = AudioClip::CreateSilence("Rumble", 3.0f);
};

TEST_F(PuzzleWalkMarkTest, TheFirstFramePicksDistinctPicturesAndShowsOnePerIcon) {
    for (int seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Start is called again on the same puzzle for each seed, so the sizes checked below also
        // prove that it replaces its lists and does not add to them.
        puzzle->Start();
        ASSERT_EQ(puzzle->currentRandomUniqueTextures.size(), 3u);
        std::set<Texture2D*> distinct;
        for (const Ref<Texture2D>& t : puzzle->currentRandomUniqueTextures) distinct.insert(t.get());
        EXPECT_EQ(distinct.size(), 3u);
        ASSERT_EQ(puzzle->puzzleElements().size(), 2u);
        for (int k = 0; k < 2; ++k) {
            const PuzzleElement& e = puzzle->puzzleElements()[static_cast<size_t>(k)];
            // The first icon belongs to the first mark type and the second to the next, in list
            // order.
            EXPECT_EQ(e.WallMarkType, static_cast<WallMarkType>(k));
            EXPECT_EQ(e.NeededTexture.get(), puzzle->currentRandomUniqueTextures[static_cast<size_t>(k)].get());
            ASSERT_TRUE(e.IconRenderer);
            EXPECT_EQ(e.IconRenderer->gameObject(), icons[static_cast<size_t>(k)]->transform()->GetChild(0)->gameObject());
            EXPECT_EQ(e.IconRenderer->material()->mainTexture(), e.NeededTexture.get());
            ASSERT_TRUE(e.Text);
            EXPECT_TRUE(e.Text->transform()->IsChildOf(icons[static_cast<size_t>(k)]->transform()));
        }
    }
    // Across seeds every picture gets asked for.
    std::set<std::string> asked;
    // Twenty seeds look at the first icon only; a pick that favoured the order of the pack would
    // leave some picture out.
    for (int seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        puzzle->Start();
        asked.insert(Needed(0)->name());
    }
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(PuzzleWalkMarkTest, ASprayAlwaysSwitchesAMarkToAnotherOfTheLevelsPictures) {
    Step();
    WallMarkLevel1* mark = wagon1[0];
    EXPECT_EQ(mark->currentTexture.get(), blank);
    std::set<Texture2D*> seen;
    for (int i = 0; i < 40; ++i) {
        // Kept from before the spray, because a new picture equal to the old one would look to the
        // player like a spray that did nothing.
        Texture2D* before = mark->currentTexture.get();
        EXPECT_TRUE(mark->ReceiveItem(*spray));
        EXPECT_NE(mark->currentTexture.get(), before);
        EXPECT_EQ(Shown(mark), mark->currentTexture.get());
        seen.insert(mark->currentTexture.get());
    }
    // Each of the three pictures turns up; nothing else does.
    std::set<Texture2D*> level;
    for (const Ref<Texture2D>& t : puzzle->currentRandomUniqueTextures) level.insert(t.get());
    // Equality works both ways: each picked picture came up within 40 sprays, and the blank one
    // never returned.
    EXPECT_EQ(seen, level);
}

TEST_F(PuzzleWalkMarkTest, AnythingButTheSprayLeavesAMarkAsItIs) {
    Step();
    HandItem* coin = Resources::CreateTemplate("Coin")->AddComponent<HandItem>();
    coin->itemType = ItemType::Coin;
    // False tells the caller that the mark did not take the item.
    EXPECT_FALSE(wagon1[0]->ReceiveItem(*coin));
    wagon1[0]->Interact();
    EXPECT_EQ(Shown(wagon1[0]), blank);
    EXPECT_EQ(wagon1[0]->currentTexture.get(), blank);
}

TEST_F(PuzzleWalkMarkTest, TheSprayThatCompletesThePicturesSetsWagonsFilledBeforeAnyPress) {
    Step();
    for (WallMarkLevel1* m : wagon1) PaintTo(m, Needed(0));
    PaintTo(wagon2[0], Needed(1));
    // Four of the five marks are right, which is not enough.
    EXPECT_FALSE(conditions->GetCondition(LevelCondition::Level1_WagonsFilled));
    PaintTo(wagon2[1], Needed(1));
    EXPECT_TRUE(conditions->GetCondition(LevelCondition::Level1_WagonsFilled));
    EXPECT_FALSE(conditions->GetCondition(LevelCondition::Level1_ButtonPressed));
    // One more spray spoils a mark and the flag clears again.
    wagon2[1]->ReceiveItem(*spray);
    EXPECT_FALSE(conditions->GetCondition(LevelCondition::Level1_WagonsFilled));
}

TEST_F(PuzzleWalkMarkTest, TheThirdPictureIsAskedForByNoIconAndIsNeverRight) {
    Step();
    Texture2D* third = Unwanted();
    ASSERT_NE(third, nullptr);
    // Both wagons are painted in one matching picture, so a check that only compared the marks
    // with each other would pass.
    for (WallMarkLevel1* m : wagon1) PaintTo(m, third);
    for (WallMarkLevel1* m : wagon2) PaintTo(m, third);
    EXPECT_FALSE(puzzle->CheckPuzzleSimple());
    EXPECT_FALSE(puzzle->CheckPuzzle());
    // The right marks come first, then all marks of that wagon.
    EXPECT_EQ(Label(0), "0 / 3");
    EXPECT_EQ(Label(1), "0 / 2");
}

TEST_F(PuzzleWalkMarkTest, AWrongCheckCountsEveryIconSpringsBackAndTellsOfTheDoorOnlyTheFirstTime) {
    Step();
    PaintAllRight();
    // Spoils one of the second wagon's two marks, which should give 1 / 2 while the first icon
    // stays at 3 / 3.
    wagon2[1]->ReceiveItem(*spray);
    button->Interact();
    EXPECT_TRUE(conditions->GetCondition(LevelCondition::Level1_ButtonPressed));
    EXPECT_FALSE(conditions->GetCondition(LevelCondition::Level1_WagonsFilled));
    EXPECT_EQ(Label(0), "3 / 3");
    EXPECT_EQ(Label(1), "1 / 2");
    // A full weight of 100 is the cap pressed down; 0 is the cap up again.
    EXPECT_EQ(cap->GetBlendShapeWeight(0), 100.0f);
    EXPECT_EQ(Played(click), 1);
    // Down: a second press does nothing.
    button->Interact();
    EXPECT_EQ(Played(click), 1);
    // At 0.4 s the button is still down, and by 0.6 s it is up with the buzz sounding, which
    // brackets half a second.
    Run(0.4f);
    EXPECT_EQ(Played(buzz), 0);
    EXPECT_TRUE(button->isButtonPressed());
    Run(0.2f);
    EXPECT_EQ(Played(buzz), 1);
    EXPECT_FALSE(button->isButtonPressed());
    EXPECT_EQ(cap->GetBlendShapeWeight(0), 0.0f);
    // The door lines, then (no spray held) the spray lines.
    Run(20.0f);
    // Twenty seconds leave room for both dialogs to play out one after the other. The second comes
    // because the inventory is still empty when the first ends.
    EXPECT_EQ(log.started, (std::vector<DialogType>{DialogType::Level1_Door, DialogType::Level1_FindSpray}));
    // Pressed again and still wrong: it buzzes but says nothing; the door stays shut.
    button->Interact();
    EXPECT_EQ(Played(click), 1);  // the new press; the first click has played out
    Run(3.5f);
    EXPECT_EQ(Played(buzz), 0);   // and so has this one's buzz
    EXPECT_EQ(log.started.size(), 2u);
    EXPECT_NEAR(Yaw(doorLeft), 0.0f, 0.01f);
}

TEST_F(PuzzleWalkMarkTest, APlayerHoldingTheSprayWhenTheDoorLinesEndIsNotSentToFindIt) {
    Step();
    // The marks are still blank, so the check is wrong and brings the door lines.
    button->Interact();
    Run(1.0f);
    ASSERT_EQ(log.started, std::vector<DialogType>{DialogType::Level1_Door});
    // Added while the door lines are playing, so the test passes only if the inventory is looked
    // at when they end and not when the button is pressed.
    inventory->AddItem(spray);
    Run(20.0f);
    EXPECT_EQ(log.started, std::vector<DialogType>{DialogType::Level1_Door});
}

TEST_F(PuzzleWalkMarkTest, ARightCheckChimesAfterOneSecondAndOpensTheDoorAfterTwo) {
    Step();
    PaintAllRight();
    button->Interact();
    EXPECT_EQ(Label(0), "3 / 3");
    EXPECT_EQ(Label(1), "2 / 2");
    EXPECT_TRUE(conditions->GetCondition(LevelCondition::Level1_WagonsFilled));
    // The labels and the flag are updated by the press itself; the chime and the dialog must still
    // be waiting at 0.9 s.
    Run(0.9f);
    EXPECT_EQ(Played(chime), 0);
    EXPECT_TRUE(log.started.empty());
    // The button is spent: no collider to aim at, it stays down.
    EXPECT_EQ(button->GetComponent<BoxCollider>(), nullptr);
    Run(0.2f);
    EXPECT_EQ(Played(chime), 1);
    EXPECT_EQ(log.started, std::vector<DialogType>{DialogType::Level1_Solved});
    EXPECT_NEAR(Yaw(doorLeft), 0.0f, 0.01f);
    // At 1.95 s the door has neither sounded nor moved; the next 0.1 s crosses the two-second
    // mark.
    Run(0.85f);
    EXPECT_NEAR(Yaw(doorLeft), 0.0f, 0.01f);
    EXPECT_EQ(Played(doorSound), 0);
    Run(0.1f);
    EXPECT_EQ(Played(doorSound), 1);
    Run(1.1f);  // doorOpenDelay
    EXPECT_NEAR(Yaw(doorLeft), 90.0f, 0.5f);
    // The right leaf turns by -90 degrees, which reads as 270.
    EXPECT_NEAR(Yaw(doorRight), 270.0f, 0.5f);
    EXPECT_TRUE(button->isButtonPressed());
    EXPECT_EQ(cap->GetBlendShapeWeight(0), 100.0f);
}

TEST_F(PuzzleWalkMarkTest, AnIconWhoseWagonHasNoMarksPassesAndAPuzzleWithoutIconsIsSolved) {
    // Removed before the first Step, so the puzzle starts with marks for the first icon only.
    for (WallMarkLevel1* m : wagon2) Object::DestroyImmediate(m->gameObject());
    Step();
    for (WallMarkLevel1* m : wagon1) PaintTo(m, Needed(0));
    EXPECT_TRUE(puzzle->CheckPuzzleSimple());
    EXPECT_TRUE(puzzle->CheckPuzzle());
    // No right marks out of no marks still counts as complete, or a wagon without marks could
    // never be solved.
    EXPECT_EQ(Label(1), "0 / 0");

    puzzle->puzzleIcons.clear();
    // Rebuilds the elements from the emptied icon list; with none left to fail, the check passes.
    puzzle->Start();
    EXPECT_TRUE(puzzle->CheckPuzzle());
}

struct PoolCase {
    const char* name;
    // How many pictures the puzzle is asked to pick, which may be more than the pack can give.
    int uniqueTexturesCount;
    int poolCopies;   // times each picture is listed
    // The pictures and elements expected in the end: the pick stops at the distinct pictures
    // available, and an element needs a picture of its own.
    size_t picked;
    size_t elements;
    bool logs;
};

TEST_F(PuzzleWalkMarkTest, ASceneThatBreaksThePoolLimitsIsReportedOnceAndStillPlays) {
    // In the third case five are wanted, but six entries hold only three different pictures, so
    // three are picked. In the last, one picture for two icons leaves one element. Both report an
    // error.
    const PoolCase cases[] = {
        {"three of three", 3, 1, 3, 2, false},
        {"pictures listed twice count once", 3, 2, 3, 2, false},
        {"too small a pool", 5, 2, 3, 2, true},
        {"fewer pictures than icons", 1, 1, 1, 1, true},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of earlier cases, so the error count belongs to this case alone.
        Debug::ClearLines();
        puzzle->uniqueTexturesCount = c.uniqueTexturesCount;
        puzzle->texturesPack.clear();
        for (int copy = 0; copy < c.poolCopies; ++copy)
            for (Texture2D* t : pictures) puzzle->texturesPack.emplace_back(t);
        puzzle->Start();
        EXPECT_EQ(puzzle->currentRandomUniqueTextures.size(), c.picked);
        EXPECT_EQ(puzzle->puzzleElements().size(), c.elements);
        int errors = 0;
        for (const LogLine& line : Debug::Lines()) errors += line.type == LogType::Error;
        // Exactly one error, so a broken limit is not reported again for each icon or picture.
        EXPECT_EQ(errors, c.logs ? 1 : 0);
    }
}

TEST_F(PuzzleWalkMarkTest, ShakingMovesEverySolidWagonForThreeSecondsAndPutsItBack) {
    GameObject* solid = GameObject::Create("Solid");
    solid->AddComponent<WagonSolid>();
    solid->transform()->SetPosition({4, 0, 6});
    // Has no WagonSolid, so it must stay where it is while the other shakes.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({-4, 0, 6});
    Step();
    puzzle->ShakeWagons();
    EXPECT_EQ(Played(rumble), 1);
    float farthest = 0.0f;
    for (float t = 0; t < 1.0f; t += 1.0f / 60.0f) {
        Step();
        // Keeps the greatest distance over a second of frames, as a single sample could catch the
        // wagon while it passes its resting place.
        farthest = std::max(farthest, Vector3::Distance(solid->transform()->position(), {4, 0, 6}));
    }
    EXPECT_GT(farthest, 0.1f);
    // Half a unit is the widest swing allowed, with a little room for rounding.
    EXPECT_LE(farthest, 0.51f);
    EXPECT_EQ(other->transform()->position(), Vector3(-4, 0, 6));
    // Brings the total to 3.1 s, just past the three seconds of shaking.
    StepSeconds(2.1f);
    // The tight limit demands a return to the starting place; offsets left to add up from frame to
    // frame would end further off.
    EXPECT_LT(Vector3::Distance(solid->transform()->position(), {4, 0, 6}), 1e-4f);
}

}  // namespace
