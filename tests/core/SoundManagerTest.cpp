/*
 * Checks one-shot sounds and the spoken line of the sound manager by stepping frames. A one-shot
 * plays on a copy of a template that hangs under the manager and bears the name of its clip, which
 * is how the tests find it. The voice is a single source that plays one line at a time. The
 * manager outlives scene loads, and its copies with it. Thirty steps make about half a second, so
 * a clip of 1 s lasts about 60.
 */
#include "EngineTest.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"

using namespace engine;

namespace {

// A menu-like scene with the sound manager, its voice source and a one-shot template.
class SoundManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // Created before a scene is loaded, because MakeManager() fetches this template by its
        // name.
        GameObject* prefab = Resources::CreateTemplate("OneShot");
        prefab->AddComponent<AudioSource>()->playOnAwake = false;
        // Away from the origin, so a test can see that a copy keeps the position of the template.
        prefab->transform()->SetPosition({1, 2, 3});
        SceneManager::RegisterScene(1, "Menu", [] { MakeManager(); });
        SceneManager::RegisterScene(2, "Level", [] { GameObject::Create("Floor"); });
        ASSERT_TRUE(SceneManager::LoadSceneNow(1));
        manager = SoundManager::Instance();
        ASSERT_NE(manager, nullptr);
        clip = AudioClip::CreateSilence("Door", 1.0f);
    }
    static void MakeManager() {
        GameObject* go = GameObject::Create("Sounds");
        GameObject* voiceObject = GameObject::Create("Voice", go->transform());
        AudioSource* voice = voiceObject->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        SoundManager* m = go->AddComponent<SoundManager>();
        m->voice = voice;
        m->soundPrefab = Resources::LoadTemplate("OneShot");
    }
    // Looks at the manager's direct children only and returns the first match, or null if there is
    // none.
    GameObject* CopyNamed(const char* name) const {
        for (Transform* child : manager->transform()->children())
            if (child->gameObject()->name() == name) return child->gameObject();
        return nullptr;
    }

    SoundManager* manager = nullptr;
    AudioClip* clip = nullptr;
};

TEST_F(SoundManagerTest, OneShotPlaysOnANamedCopyUnderTheManager) {
    manager->PlayClip(clip, 0.7f, 1.1f, false);
    GameObject* copy = CopyNamed("Door");
    ASSERT_NE(copy, nullptr);
    AudioSource* s = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip.get(), clip);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_FLOAT_EQ(s->pitch, 1.1f);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
}

// The steps add up to 58 and then 62. After 58, about 0.97 s, the copy is still there; after 62,
// about 1.03 s, it is gone.
TEST_F(SoundManagerTest, OneShotOutlivesASceneLoadAndGoesAfterTheClipsLength) {
    manager->PlayClip(clip, 1.0f, 1.0f, false);
    Ref<GameObject> copy(CopyNamed("Door"));
    ASSERT_TRUE(copy);
    Step(30);
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<AudioSource>()->isPlaying());
    Step(28);
    EXPECT_TRUE(copy);
    Step(4);
    EXPECT_FALSE(copy);
}

TEST_F(SoundManagerTest, RemovalFollowsTheNominalLengthWhateverThePitch) {
    manager->PlayClip(clip, 1.0f, 0.5f, false);
    Ref<GameObject> copy(CopyNamed("Door"));
    Step(62);
    EXPECT_FALSE(copy);  // cut at 1 s though the slowed clip would run 2 s
}

TEST_F(SoundManagerTest, FadeLowersTheVolumeToZeroOverTheClip) {
    manager->PlayClip(clip, 1.0f, 1.0f, true);
    AudioSource* s = CopyNamed("Door")->GetComponent<AudioSource>();
    Step(30);
    EXPECT_GT(s->volume, 0.0f);
    EXPECT_LT(s->volume, 1.0f);
    // Makes 59 steps, about 0.98 s, just before the copy is removed. A straight fade would stand
    // near 0.02 here.
    Step(29);
    EXPECT_LT(s->volume, 0.05f);
}

TEST_F(SoundManagerTest, NoClipOrNoTemplateDoesNothing) {
    // The voice object is a child as well, so the count is compared with its earlier value and not
    // with zero.
    size_t before = manager->transform()->children().size();
    manager->PlayClip(nullptr, 1.0f, 1.0f, false);
    // The first call lacked only the clip and the next one lacks only the template, so each case
    // is tested alone.
    manager->soundPrefab = nullptr;
    manager->PlayClip(clip, 1.0f, 1.0f, false);
    EXPECT_EQ(manager->transform()->children().size(), before);
}

TEST_F(SoundManagerTest, SayWhileTheVoicePlaysForgetsTheNewLine) {
    AudioClip* first = AudioClip::CreateSilence("Line1", 1.0f);
    AudioClip* second = AudioClip::CreateSilence("Line2", 1.0f);
    manager->Say(first);
    Step(30);
    manager->Say(second);
    EXPECT_EQ(manager->voice->clip.get(), first);
    // Half a second in, the first line plays on; a restart by the second request would have set
    // the time back to 0.
    EXPECT_NEAR(manager->voice->time(), 0.5f, 0.02f);
    // Brings the total to 61 steps, just past the end of the 1 s line.
    Step(31);
    EXPECT_FALSE(manager->voice->isPlaying());
    manager->Say(second);  // not queued: only a new request plays it
    EXPECT_EQ(manager->voice->clip.get(), second);
    EXPECT_TRUE(manager->voice->isPlaying());
}

TEST_F(SoundManagerTest, SecondManagerInANewSceneDestroysItsOwnObject) {
    // This sound marks the first manager: its copy is still there at the end only if that manager
    // survived both loads.
    manager->PlayClip(clip, 1.0f, 1.0f, false);
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));  // the menu again, with its own manager
    // The duplicate is removed during this step, which is far too short for the one-shot to end.
    Step();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(Object::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_NE(CopyNamed("Door"), nullptr);
}

}  // namespace
