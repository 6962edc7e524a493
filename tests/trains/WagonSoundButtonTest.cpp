// The speaker button on a sound wagon: a tap plays the wagon's sound and shows what it sounds
// like for as long as it plays; taps meanwhile are ignored; the cap dips in for a moment.
#include <string>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "trains/WagonSound.h"
#include "trains/WagonSoundButton.h"

using namespace engine;

namespace {

// Builds a sound wagon with its button two levels below the WagonSound, and counts one-shots
// through a tally. The clip's 2 s set the timing of the tests: they look just before and just
// after that moment.
class WagonSoundButtonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = test::MakeSoundManager();
        GameObject* go = GameObject::Create("SoundWagon");
        wagon = go->AddComponent<WagonSound>();
        wagon->currentSound = AudioClip::CreateSilence("Bells", 2.0f);
        GameObject* side = GameObject::Create("wagon", go->transform());
        caption = GameObject::Create("caption", side->transform())->AddComponent<TextMesh>();
        GameObject* buttonObject = GameObject::Create("soundButton", side->transform());
        button = buttonObject->AddComponent<WagonSoundButton>();
        button->clickSound = click;
        button->buttonRenderer = GameObject::Create("cap", buttonObject->transform())->AddComponent<SkinnedMeshRenderer>();
        button->caption = caption;
        button->captionText = "~ little bells ringing a tune ~";
        // Gives the new components a first frame before a test taps the button.
        Step();
    }
    int Played(const AudioClip* clip) { return tally.Played(clip); }
    // Runs `seconds` of frames, seeing every one-shot made meanwhile.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            tally.Update();
        }
    }

    SoundManager* sound = nullptr;
    test::OneShotTally tally;
    WagonSound* wagon = nullptr;
    WagonSoundButton* button = nullptr;
    TextMesh* caption = nullptr;
    AudioClip* click = AudioClip::CreateSilence("Click", 0.1f);
};

TEST_F(WagonSoundButtonTest, ATapPlaysTheWagonsSoundAndShowsItsCaptionForTheSoundsLength) {
    button->Interact();
    EXPECT_EQ(Played(wagon->currentSound.get()), 1);
    EXPECT_EQ(Played(click), 1);
    EXPECT_EQ(caption->text, "~ little bells ringing a tune ~");
    // Blend shape 0 is the dip of the cap: 100 right after the tap, back to 0 within 0.3 s, long
    // before the sound ends.
    EXPECT_EQ(button->buttonRenderer->GetBlendShapeWeight(0), 100.0f);
    Run(0.3f);
    EXPECT_EQ(button->buttonRenderer->GetBlendShapeWeight(0), 0.0f);
    // Brings the time to 1.9 s, just short of the clip's end; the next 0.2 s pass it and the
    // caption must clear.
    Run(1.6f);
    EXPECT_EQ(caption->text, "~ little bells ringing a tune ~");
    Run(0.2f);
    EXPECT_EQ(caption->text, "");
    EXPECT_FALSE(button->isPlaying());
}

TEST_F(WagonSoundButtonTest, TapsWhileTheSoundPlaysAreIgnoredAndTheNextOneAfterPlaysAgain) {
    button->Interact();
    Run(1.0f);
    button->Interact();
    EXPECT_EQ(Played(wagon->currentSound.get()), 1);
    EXPECT_EQ(Played(click), 1);
    // Now 2.1 s after the first tap. Had the tap at 1.0 s restarted the sound, it would last until
    // 3.0 s and the next tap would be ignored.
    Run(1.1f);
    button->Interact();
    EXPECT_EQ(Played(wagon->currentSound.get()), 2);
    EXPECT_EQ(caption->text, "~ little bells ringing a tune ~");
}

TEST_F(WagonSoundButtonTest, AButtonHiddenWhileItsSoundPlaysIsReadyAgainWhenShown) {
    button->Interact();
    // No frame runs between hiding and showing, so the button can't become ready by the 2 s
    // running out; hiding it has to end the playing state and clear the caption.
    button->gameObject()->SetActive(false);
    EXPECT_EQ(caption->text, "");
    button->gameObject()->SetActive(true);
    button->Interact();
    EXPECT_EQ(Played(wagon->currentSound.get()), 2);
}

TEST_F(WagonSoundButtonTest, AButtonOnNoWagonOnlyClicksAndSaysSoOnce) {
    GameObject* loose = GameObject::Create("LooseButton");
    // This button has no WagonSound above it, and its caption and buttonRenderer are left unset,
    // so Interact has to manage without them.
    auto* other = loose->AddComponent<WagonSoundButton>();
    other->clickSound = click;
    other->Interact();
    EXPECT_EQ(Played(click), 1);
    // The fixture's wagon exists in the same scene, so a zero here shows that the loose button did
    // not pick up a wagon that isn't its own.
    EXPECT_EQ(Played(wagon->currentSound.get()), 0);
    EXPECT_TRUE(Debug::Contains("WagonSoundButton: 'LooseButton' sits on no sound wagon"));
}

}  // namespace
