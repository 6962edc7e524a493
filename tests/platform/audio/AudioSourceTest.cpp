/*
 * Checks how long audio sources play and what they send to the device, by stepping the engine and
 * reading both the source and the silent device. A source gets a clip of known length, Play or one
 * of its variants starts it, and Step moves time on by 1/60 s a frame, so an end can be pinned to
 * one frame: still playing on the frame before, stopped on the frame itself. The device's voice
 * map gives a second view of the same playback, since a source can count as playing without having
 * a voice.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class AudioSourceTest : public test::EngineTest {
protected:
    // Adds the source while its object is inactive, so clip and playOnAwake are already set when
    // SetActive(true) wakes it. On an active object the component would wake inside AddComponent,
    // before either field has its value.
    AudioSource* MakeSource(AudioClip* clip, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        go->SetActive(true);
        return s;
    }
    // The downcast holds because this fixture runs a headless engine, whose device is the null
    // one; with another device type it would be undefined behaviour. The voices belong to the
    // device, so they count the sounds of all sources together.
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(AudioSystem::current()->device()); }
};

TEST_F(AudioSourceTest, HeadlessEnginesUseTheSilentDevice) {
    ASSERT_NE(AudioSystem::current(), nullptr);
    EXPECT_STREQ(AudioSystem::current()->device().name(), "null");
}

TEST_F(AudioSourceTest, StopsPlayingAfterTheClipsLength) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(device().voices().size(), 1u);
    Step(59);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 59.0f / 60.0f, 1e-4f);
    Step();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioSourceTest, PitchStretchesOrShortensPlayback) {
    struct Case {
        float pitch;
        int frames;  // frames until the 1 s clip has ended
    };
    // A clip lasts length / pitch: 1 / 0.5 = 2 s or 120 frames, 1 / 2 = 0.5 s or 30 frames, 1 /
    // 1.5 = 0.667 s or 40 frames.
    for (Case c : {Case{0.5f, 120}, Case{2.0f, 30}, Case{1.5f, 40}}) {
        AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
        s->pitch = c.pitch;
        s->Play();
        Step(c.frames - 1);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        Step();
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PlaysInRealTimeWhateverTheTimeScale) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 0.5f));
    // Game time stands still from here, yet the 0.5 s clip ends after 30 frames, so playback has
    // to be counted in unscaled time.
    Time::SetTimeScale(0.0f);
    s->Play();
    Step(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("hum", 0.5f));
    s->loop = true;
    s->Play();
    Step(75);  // 1.25 s
    EXPECT_TRUE(s->isPlaying());
    // Two full rounds of 0.5 s come off the 1.25 s, which leaves 0.25 s.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
    s->Play();
    Step(45);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    // This is 104 frames after the first Play, when a 60-frame clip would be long over; only the
    // restart keeps it going.
    Step(59);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    AudioClip* shot = AudioClip::CreateSilence("shot", 0.25f);
    AudioSource* s = MakeSource(AudioClip::CreateSilence("music", 2.0f));
    s->PlayOneShot(shot, 0.5f);
    // The source's own clip was not started. The one-shot alone makes it count as playing, for
    // 0.25 s or 15 frames.
    EXPECT_TRUE(s->isPlaying());
    Step(15);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(shot);
    s->PlayOneShot(shot);
    // One voice for the clip and one for each one-shot, although both shots share a clip. Stop has
    // to end all three.
    EXPECT_EQ(device().voices().size(), 3u);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
    s->Play();
    Step(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Long enough to end the clip if its clock still ran. The 30 frames it has left are played
    // after UnPause.
    Step(60);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    s->UnPause();
    Step(29);
    EXPECT_TRUE(s->isPlaying());
    Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* a = MakeSource(AudioClip::CreateSilence("a", 0.5f));
    AudioSource* b = MakeSource(AudioClip::CreateSilence("b", 0.5f));
    b->ignoreListenerPause = true;
    a->Play();
    b->Play();
    AudioListener::SetPause(true);
    Step(60);
    // A listener pause leaves isPlaying true, unlike the source's own Pause. No frame ran before
    // it, so this source still has its whole 0.5 s, or 30 frames, to play once the pause is
    // lifted.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    AudioListener::SetPause(false);
    Step(30);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 0.5f));
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying());
    // The wait counts as playing, but the voice opens when the delay has run out, 30 frames later.
    // The clip then gets its full 30 frames, which makes 60 in all.
    EXPECT_TRUE(device().voices().empty());
    Step(30);
    EXPECT_EQ(device().voices().size(), 1u);
    Step(29);
    EXPECT_TRUE(s->isPlaying());
    Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnActivationAndDeactivationStops) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f), true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(device().voices().empty());
    // Starts the clip again, so playOnAwake acts on a later activation too and not just on the
    // first.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndDoesNothing) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(test::Logged("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, NoClipPlaysNothingQuietly) {
    AudioSource* s = MakeSource(nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    // Having no clip is a normal state, so neither call may log, unlike Play on a disabled source.
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(AudioSourceTest, DestroyedClipStopsItsSourceQuietly) {
    AudioClip* clip = AudioClip::CreateSilence("beep", 1.0f);
    AudioSource* s = MakeSource(clip);
    s->Play();
    Step(5);
    Object::DestroyImmediate(clip);
    // The voice has to go as soon as the clip is destroyed, before the next frame, so that nothing
    // plays from a dead clip.
    EXPECT_TRUE(device().voices().empty());
    Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DeviceHearsVolumeMuteAndPlacement) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("beep", 1.0f));
    s->spatialBlend = 1.0f;
    s->transform()->SetPosition({3, 0, 4});
    s->volume = 0.25f;
    s->Play();
    Step();
    const NullAudioDevice::Voice& v = device().voices().begin()->second;
    EXPECT_FLOAT_EQ(v.settings.gain, 0.25f);
    EXPECT_TRUE(v.settings.spatial);
    EXPECT_EQ(v.settings.position, Vector3(3, 0, 4));
    s->mute = true;
    // mute was changed after Play; a frame is run so that the new value reaches the voice's
    // settings.
    Step();
    EXPECT_FLOAT_EQ(device().voices().begin()->second.settings.gain, 0.0f);
}

TEST_F(AudioSourceTest, ListenerPoseAndVolumeReachTheDevice) {
    GameObject* ears = GameObject::Create("Camera");
    ears->transform()->SetPosition({1, 2, 3});
    ears->AddComponent<AudioListener>();
    AudioListener::SetVolume(0.5f);
    Step();
    EXPECT_EQ(device().listenerPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(device().listenerVolume(), 0.5f);
}

TEST_F(AudioSourceTest, VolumeTweenFadesTheSource) {
    AudioSource* s = MakeSource(AudioClip::CreateSilence("rumble", 5.0f));
    s->Play();
    Tween::Volume(s, 0.0f, 0.5f).SetEase(Ease::Linear);
    Step(15);
    // 15 frames are half of the 0.5 s fade: linear from a volume of 1 down to 0 gives 0.5.
    EXPECT_NEAR(s->volume, 0.5f, 1e-3f);
    Step(15);
    EXPECT_FLOAT_EQ(s->volume, 0.0f);
    // A volume of 0 does not stop the source; the 5 s clip still has 4.5 s to go.
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointRemovesItsObjectAfterTheSound) {
    AudioSource::PlayClipAtPoint(AudioClip::CreateSilence("boom", 0.5f), {0, 0, 10});
    auto* s = Object::FindObjectOfType<AudioSource>();
    ASSERT_NE(s, nullptr);
    // Held as a Ref because that turns false when the object is destroyed, while s would be left
    // dangling. The sound takes 30 frames, and the 31st leaves room for the removal.
    Ref<GameObject> go = s->gameObject();
    EXPECT_TRUE(s->isPlaying());
    Step(31);
    EXPECT_FALSE(go);
}

}  // namespace
