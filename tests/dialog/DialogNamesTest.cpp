// The shipped dialogs call each speaker by the name the subtitles print in bold before her lines.
#include <string>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

using DialogNamesTest = test::EngineTest;

TEST_F(DialogNamesTest, EveryLineSpellsTrixieAsHerSpeakerLabelDoes) {
    const std::vector<DialogSequence*> dialogs = Resources::LoadAll<DialogSequence>("Dialogs");
    ASSERT_FALSE(dialogs.empty());
    for (DialogSequence* dialog : dialogs)
        for (const DialogPhrase& phrase : dialog->phrases)
            EXPECT_EQ(phrase.subtitle.find("Trixy"), std::string::npos) << dialog->name() << ": " << phrase.subtitle;
}

}  // namespace
