#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

class DialogSequenceTest : public test::EngineTest {};

TEST_F(DialogSequenceTest, ShippedSequencesLoadWithAVoiceClipForEveryPhrase) {
    std::vector<DialogSequence*> sequences = Resources::LoadAll<DialogSequence>("Dialogs");
    EXPECT_FALSE(Debug::Contains("Resources:")) << "an asset failed to load";
    std::set<DialogType> types;
    std::set<std::pair<DialogType, GameVariantType>> told;
    for (DialogSequence* s : sequences) {
        SCOPED_TRACE(s->name());
        EXPECT_NE(s->dialogType, DialogType::None);
        types.insert(s->dialogType);
        // A chapter may have its own sequence of a type, but one only.
        EXPECT_TRUE(told.insert({s->dialogType, s->gameVariantType}).second) << "two sequences of one type for one chapter";
        EXPECT_FALSE(s->phrases.empty());
        for (const DialogPhrase& p : s->phrases) {
            ASSERT_TRUE(p.audioClip);
            EXPECT_GT(p.audioClip->length(), 0.0f);
        }
    }
    for (DialogType level1 : {DialogType::Level1_Door, DialogType::Level1_OhShit, DialogType::Level1_WhatHappened,
                              DialogType::Level1_PickedUpSpray, DialogType::Level1_Solved, DialogType::Level1_FindSpray})
        EXPECT_TRUE(types.count(level1)) << EnumName(level1);
}

TEST_F(DialogSequenceTest, DialogSystemLoadsEverySequenceOnCreation) {
    auto* system = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    EXPECT_EQ(system->dialogSequences().size(), Resources::LoadAll<DialogSequence>("Dialogs").size());
    EXPECT_EQ(system->GetDialogFirstPhraseText(DialogType::Level1_PickedUpSpray),
              "A can of spray paint. I can change those pictures with this.");
}

TEST_F(DialogSequenceTest, BrokenSequencesAreReportedAndTheOthersStillLoad) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(tempDir()) / "Dialogs");
    auto write = [&](const char* name, const char* text) {
        std::ofstream(fs::path(tempDir()) / "Dialogs" / name) << text;
    };
    write("NoClip.json",
          R"({"type": "DialogSequence", "dialogType": "C3_Level4_End",
              "phrases": [{"character": "Jack", "subtitle": "Hm.", "blockInput": false, "delay": 0}]})");
    write("MissingClip.json",
          R"({"type": "DialogSequence", "dialogType": "C3_Level3_Points",
              "phrases": [{"character": "Jack", "subtitle": "Hm.", "audioClip": "Voice/NoSuchClip"}]})");
    write("NotJson.json", "{ phrases: ");
    Resources::AddSearchPath(tempDir());

    auto* system = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
    EXPECT_TRUE(Debug::Contains("a phrase without a voice clip"));
    EXPECT_TRUE(Debug::Contains("NoSuchClip"));
    EXPECT_TRUE(Debug::Contains("not valid JSON"));
    // Neither broken file stands for its type (a shipped sequence of the type may).
    for (const Ref<DialogSequence>& sequence : system->dialogSequences())
        for (const DialogPhrase& phrase : sequence->phrases) EXPECT_NE(phrase.subtitle, "Hm.");
    const size_t before = system->queuedCount();
    // None of the broken ones is among the loaded sequences (their types may be shipped too).
    for (const Ref<DialogSequence>& sequence : system->dialogSequences())
        for (const char* broken : {"NoClip", "MissingClip", "NotJson"})
            EXPECT_EQ(sequence->name().find(broken), std::string::npos) << sequence->name();
    system->AddSequence(DialogType::Level1_Door);
    EXPECT_EQ(system->queuedCount(), before + 1);
}

}  // namespace
