/*
 * Plays one level built from the game's templates with queued keys and a mouse click, and compares
 * the stats with what the screen shows. The single test is one continuous run: sprinting, a dialog
 * line, a painful zone, a deadly zone, the death screen and a restart. Each stage starts where the
 * last one left the player, so the stages cannot be reordered. SetUp loads the scene and finds the
 * player's components, which stay valid until the restart.
 */
#include <fstream>
#include <stdexcept>

#include "EngineTest.h"
#include "SceneFiles.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/footsteps/VeskFootstepSFX.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "player/stats/PlayerStamina.h"

using namespace engine;
using Vesk::PlayerStats::PlayerHealth;
using Vesk::PlayerStats::PlayerStamina;

namespace {

constexpr int kScene = 1;

// A level put together from the game's templates as level scenes use them
// (tests/player/scenes/StatsTemplatesScene.json): the player with health, stamina and
// footsteps, the stats bars and overlays, the dialog UI, the death screen; a dialog trigger,
// a painful and a deadly zone ahead. Played with keyboard and mouse.
class PlayerStatsTemplatesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::UseTestScene(kScene, "player/scenes/StatsTemplatesScene.json");
        // Stored before the scene is loaded, so that code reading the preference at start-up finds
        // it.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);  // keyboard and mouse
        // The restart at the end is expected to come back to this number.
        SaveManager::SetCurrentLevelNumber(kScene);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kScene, &error)) << error;
        Step(3);
        body = Object::FindObjectOfType<Vesk::Player>();
        ASSERT_NE(body, nullptr);
        health = body->GetComponent<PlayerHealth>();
        stamina = body->GetComponent<PlayerStamina>();
        ASSERT_NE(health, nullptr);
        ASSERT_NE(stamina, nullptr);
    }
    // Holds a key until the condition is met or the time, counted in frames of 1/60 s, runs out.
    // The condition is tried before each step, so one that already holds costs no walking. The key
    // is released on both outcomes, and the extra frame lets the release arrive before the next
    // stage.
    template <class F>
    bool HoldUntil(Key key, F done, float seconds) {
        Keyboard::current()->QueueKey(key, true);
        bool reached = false;
        for (float t = 0; t < seconds && !(reached = done()); t += 1.0f / 60.0f) Step();
        Keyboard::current()->QueueKey(key, false);
        Step();
        return reached;
    }
    // Returns -1 when the object or its group is missing. No real alpha has that value, so a wrong
    // path fails a comparison with 0 and is not taken for a hidden overlay.
    float Alpha(const char* path) {
        GameObject* go = GameObject::Find(path);
        CanvasGroup* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    }

    Vesk::Player* body = nullptr;
    PlayerHealth* health = nullptr;
    PlayerStamina* stamina = nullptr;
};

TEST_F(PlayerStatsTemplatesTest, TemplatesWireTheBarsOverlaysDialogsFootstepsAndDeathScreen) {
    // Without its first letter the word matches both "Error" and "error".
    EXPECT_FALSE(test::Logged("rror"));
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_TRUE(dialogs->playerCamera);
    ASSERT_TRUE(dialogs->subtitleText);
    EXPECT_FLOAT_EQ(Alpha("PlayerStatsUI/DamageOverlay"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha("DeathScreen"), 0.0f);

    // Sprinting drains the stamina bar; walking steps are heard.
    auto* steps = body->GetComponent<Vesk::VeskFootstepSFX>();
    ASSERT_TRUE(steps->baseStepData);
    ASSERT_TRUE(steps->audioSource);
    int heard = 0;
    Keyboard::current()->QueueKey(Key::LeftShift, true);
    for (int i = 0; i < 30; ++i) {
        Step();
        // Counts frames in which a sound is playing, not footsteps, so only a value above 0 means
        // something.
        heard += steps->audioSource->isPlaying() ? 1 : 0;
    }
    Keyboard::current()->QueueKey(Key::LeftShift, false);
    Step();
    EXPECT_LT(stamina->stamina, 100.0f);
    EXPECT_LT(stamina->statBar->fillAmount(), 1.0f);
    EXPECT_GT(heard, 0);

    // The story trigger's line shows with the speaker in bold.
    ASSERT_TRUE(HoldUntil(Key::W, [&] { return dialogs->isPlaying(); }, 4.0f));
    bool shown = false;
    for (int i = 0; i < 90 && !shown; ++i) {
        Step();
        // Searching backwards from position 0 can match only at the start, so the text may go on
        // after the line. The loop gives it up to 90 frames, or 1.5 s, to appear.
        shown = dialogs->subtitleText->text.rfind("<b>JACK</b>: I need something to paint with.", 0) == 0;
    }
    EXPECT_TRUE(shown) << dialogs->subtitleText->text;

    // The first zone hurts: bar and red flash.
    ASSERT_TRUE(HoldUntil(Key::W, [&] { return health->Health() < 100.0f; }, 6.0f));
    // One hit of 30 from 100. A second hit would read 40, so this also shows that the zone has
    // struck once so far.
    EXPECT_FLOAT_EQ(health->Health(), 70.0f);
    EXPECT_FLOAT_EQ(health->statBar->fillAmount(), 0.7f);
    EXPECT_GT(Alpha("PlayerStatsUI/DamageOverlay"), 0.2f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha("PlayerStatsUI/DamageOverlay"), 0.0f);

    // The second kills: the death screen fades in, its buttons come after 3 s.
    ASSERT_TRUE(HoldUntil(Key::W, [&] { return health->Health() <= 0.0f; }, 8.0f));
    auto* screen = Object::FindObjectOfType<Vesk::PlayerStats::DeathScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->aim->activeSelf());
    EXPECT_FALSE(screen->inventory->activeSelf());
    // This wait and the 1.1 s below come to 3.1 s, one check on either side of the 3 s after which
    // the buttons appear.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Alpha("DeathScreen"), 1.0f);
    EXPECT_FALSE(screen->buttonsParent->activeSelf());
    StepSeconds(1.1f);
    ASSERT_TRUE(screen->buttonsParent->activeSelf());

    ClickAt(CentreOf("DeathScreen/DeathButtons/RestartButton"));
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kScene);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kScene);
    // The restart loads the scene anew, so the fixture's pointers belong to the old one and the
    // health has to be looked up again.
    auto* fresh = Object::FindObjectOfType<PlayerHealth>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->Health(), 100.0f);
    EXPECT_FLOAT_EQ(Alpha("DeathScreen"), 0.0f);
    // Covers the log of the whole run, the restart included.
    EXPECT_FALSE(test::Logged("rror"));
}

}  // namespace
