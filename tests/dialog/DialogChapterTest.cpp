// A dialog type may be told in a chapter's own words: the sequence made for the scene's chapter
// wins over the one made for every chapter, and a chapter's own sequence is never told in
// another chapter's scenes.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

using namespace engine;

namespace {

class DialogChapterTest : public test::EngineTest {
protected:
    // Loads an empty scene as build index `scene` and gives it a dialog system.
    DialogSystem* SceneWithDialogs(int scene) {
        SceneManager::RegisterScene(scene, "Scene" + std::to_string(scene), [] {});
        std::string error;
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene, &error)) << error;
        return GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    }
    static DialogSequence* Make(DialogType type, GameVariantType chapter, const std::string& line) {
        auto* sequence = new DialogSequence();
        Resources::Adopt(sequence);
        sequence->SetName(line);
        sequence->dialogType = type;
        sequence->gameVariantType = chapter;
        DialogPhrase phrase;
        phrase.subtitle = line;
        phrase.audioClip = AudioClip::CreateSilence(line, 0.5f);
        sequence->phrases.push_back(phrase);
        return sequence;
    }
};

TEST_F(DialogChapterTest, TheScenesChapterPicksItsOwnSequenceElseTheSharedOneNeverAnotherChapters) {
    struct Case {
        int scene;
        DialogType type;
        const char* told;  // "" when nothing is told
    };
    const std::vector<Case> cases = {
        {1, DialogType::Level1_Door, "shared"},    {5, DialogType::Level1_Door, "shared"},
        {7, DialogType::Level1_Door, "shared"},    {0, DialogType::Level1_Door, "shared"},
        {11, DialogType::Level1_Door, "three"},    {14, DialogType::Level1_Door, "three"},
        {7, DialogType::Level2_Door, "two only"},  {1, DialogType::Level2_Door, ""},
        {14, DialogType::Level2_Door, ""},         {0, DialogType::Level2_Door, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " " + EnumName(c.type));
        DialogSystem* dialogs = SceneWithDialogs(c.scene);
        // Chapter 3's own comes first on purpose: the chapter decides, not the order.
        dialogs->dialogSequences() = {Make(DialogType::Level1_Door, GameVariantType::Chapter3, "three"),
                                      Make(DialogType::Level1_Door, GameVariantType::ChaptersAll, "shared"),
                                      Make(DialogType::Level2_Door, GameVariantType::Chapter2, "two only")};
        EXPECT_EQ(dialogs->GetDialogFirstPhraseText(c.type), c.told);
        dialogs->AddSequence(c.type);
        ASSERT_EQ(dialogs->queuedCount(), std::string(c.told).empty() ? 0u : 1u);
        if (dialogs->queuedCount()) {
            EXPECT_EQ(dialogs->currentSequence()->phrases.front().subtitle, c.told);
        }
    }
}

TEST_F(DialogChapterTest, TheShippedLevel1DoorIsChapterOnesInChapterOneAndChapterThreesOwnInChapterThree) {
    EXPECT_EQ(SceneWithDialogs(1)->GetDialogFirstPhraseText(DialogType::Level1_Door),
              "It won't open. The pictures on the wagons must be wrong.");
    const std::string chapter3 = SceneWithDialogs(14)->GetDialogFirstPhraseText(DialogType::Level1_Door);
    EXPECT_EQ(chapter3.rfind("Another shut door.", 0), 0u) << chapter3;
    // Chapter 2 has no lines of its own for it and hears chapter 1's.
    EXPECT_EQ(SceneWithDialogs(9)->GetDialogFirstPhraseText(DialogType::Level1_Door),
              "It won't open. The pictures on the wagons must be wrong.");
}

}  // namespace
