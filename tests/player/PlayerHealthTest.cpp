#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;
using Vesk::PlayerStats::PlayerHealth;

namespace {

// The player's body with health, its bar and the two overlays; the sound manager plays the
// damage sound and the player controller hands out the controls.
class PlayerHealthTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        sound = test::MakeSoundManager();
        hurt = AudioClip::CreateSilence("Hurt", 0.5f);

        GameObject* hud = GameObject::Create("HUD");
        bar = GameObject::Create("HealthBar", hud->transform())->AddComponent<Image>();
        damageOverlay = MakeOverlay("DamageOverlay", hud);
        healOverlay = MakeOverlay("HealOverlay", hud);
        controls = GameObject::Create("Controls", hud->transform());

        GameObject* body = GameObject::Create("Player");
        body->SetTag("Player");
        health = body->AddComponent<PlayerHealth>();
        health->statBar = bar;
        health->damageScreenAnimation = damageOverlay;
        health->healScreenAnimation = healOverlay;
        health->damageSound = hurt;
        controller = body->AddComponent<PlayerController>();
        controller->uiCanvas = controls;
        controller->handTransform = GameObject::Create("Hand", body->transform())->transform();
        controller->inventory = body->AddComponent<Inventory>();
        // The handler captures this fixture while the event is static, so the token is kept to
        // remove the handler before the fixture goes away.
        deathToken = PlayerHealth::PlayerDeath += [this] { ++deaths; };
        // One step lets the new components start before a test touches them.
        Step();
    }
    void TearDown() override {
        // Without this, a death in a later test would call into a destroyed fixture.
        PlayerHealth::PlayerDeath -= deathToken;
        test::EngineTest::TearDown();
    }
    Animation* MakeOverlay(const char* name, GameObject* parent) {
        auto* animation = GameObject::Create(name, parent->transform())->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->AddClip("Flash", 0.5f);
        // The clip lasts half a second; the waits in the tests are chosen around that length.
        animation->clip = "Flash";
        return animation;
    }
    // Damage sounds started so far (their copies stay for the clip's length).
    int Sounds() const {
        // Copies vanish after half a second, so a total over several hits holds only if no time is
        // stepped between them.
        int n = 0;
        for (Transform* child : sound->transform()->children())
            if (child->gameObject()->name() == "Hurt") ++n;
        return n;
    }

    SoundManager* sound = nullptr;
    AudioClip* hurt = nullptr;
    Image* bar = nullptr;
    Animation* damageOverlay = nullptr;
    Animation* healOverlay = nullptr;
    GameObject* controls = nullptr;
    PlayerHealth* health = nullptr;
    PlayerController* controller = nullptr;
    Event<>::Token deathToken = 0;
    int deaths = 0;
};

TEST_F(PlayerHealthTest, StartsFullOnAHundred) {
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);
    EXPECT_FLOAT_EQ(health->MaxStatValue(), 100.0f);
}

TEST_F(PlayerHealthTest, NegativeDamageOnlyPlaysTheSound) {
    // A negative amount still gets as far as the sound, but must not raise health to 105 or start
    // the overlay.
    health->SetDamage(-5.0f);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);
    EXPECT_FALSE(damageOverlay->isPlaying());
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(controls->activeSelf());
}

TEST_F(PlayerHealthTest, ZeroDamagePlaysSoundAndOverlayAndLeavesHealth) {
    health->SetDamage(0.0f);
    EXPECT_EQ(Sounds(), 1);
    // Zero counts as a hit, unlike a negative amount: the overlay plays although health and bar
    // stay full.
    EXPECT_TRUE(damageOverlay->isPlaying());
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(deaths, 0);
}

TEST_F(PlayerHealthTest, FourHitsOfThirtyKillAndAFifthDiesAgain) {
    // The fourth hit would give 10 - 30 = -20, which is held at 0. The bar shows health divided by
    // 100, and death comes with that hit and no earlier.
    const float expected[] = {70.0f, 40.0f, 10.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        health->SetDamage(30.0f);
        EXPECT_FLOAT_EQ(health->Health(), expected[i]);
        EXPECT_FLOAT_EQ(bar->fillAmount(), expected[i] / 100.0f);
        EXPECT_EQ(deaths, i == 3 ? 1 : 0);
        EXPECT_EQ(controls->activeSelf(), i < 3);
    }
    EXPECT_EQ(Sounds(), 4);
    health->SetDamage(30.0f);
    EXPECT_FLOAT_EQ(health->Health(), 0.0f);
    // Being dead does not block further damage: another hit at zero raises the event again, so
    // listeners must cope with repeated deaths.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Sounds(), 5);
}

TEST_F(PlayerHealthTest, DeathIsRaisedBeforeTheOverlayStarts) {
    // Starting from true makes the test fail if the handler never runs.
    bool overlayAtDeath = true;
    auto token = PlayerHealth::PlayerDeath += [&] { overlayAtDeath = damageOverlay->isPlaying(); };
    health->SetDamage(100.0f);
    // The handler refers to a local variable, so it must be removed before the test returns.
    PlayerHealth::PlayerDeath -= token;
    EXPECT_FALSE(overlayAtDeath);
    EXPECT_TRUE(damageOverlay->isPlaying());
}

TEST_F(PlayerHealthTest, DeathEmptiesTheHand) {
    GameObject* tmpl = Resources::CreateTemplate("Spray");
    tmpl->AddComponent<HandItem>();
    controller->inventory->AddItem(tmpl->GetComponent<HandItem>());
    controller->EquipItem(0);
    // Without an item in hand first, the empty hand after death would prove nothing.
    ASSERT_NE(controller->equippedHandItem(), nullptr);
    health->SetDamage(100.0f);
    EXPECT_EQ(controller->equippedHandItem(), nullptr);
}

TEST_F(PlayerHealthTest, APlayingDamageOverlayIsNotRestarted) {
    health->SetDamage(10.0f);
    StepSeconds(0.3f);
    float into = damageOverlay->time();
    ASSERT_GT(into, 0.2f);
    health->SetDamage(10.0f);
    // The clip time is unchanged right after the second hit, so the running overlay was left
    // alone.
    EXPECT_FLOAT_EQ(damageOverlay->time(), into);
    StepSeconds(0.3f);
    // Now 0.6 seconds after the first hit the clip is over. Had the second hit restarted it, it
    // would be only 0.3 seconds in and still playing.
    EXPECT_FALSE(damageOverlay->isPlaying());
    health->SetDamage(10.0f);
    EXPECT_TRUE(damageOverlay->isPlaying());
}

TEST_F(PlayerHealthTest, HealingIsClampedAndAtFullHealthShowsNoOverlay) {
    health->SetDamage(20.0f);
    // The wait outlasts the half-second clips, so an earlier overlay cannot be mistaken for a new
    // one.
    StepSeconds(1.0f);
    health->SetHeal(50.0f);
    EXPECT_TRUE(healOverlay->isPlaying());
    // The sum 80 + 50 = 130 is cut to the maximum of 100.
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    StepSeconds(1.0f);
    health->SetHeal(10.0f);
    EXPECT_FALSE(healOverlay->isPlaying());
    EXPECT_FLOAT_EQ(health->Health(), 100.0f);
}

TEST_F(PlayerHealthTest, NegativeHealDoesNothing) {
    health->SetDamage(50.0f);
    health->SetHeal(-10.0f);
    EXPECT_FLOAT_EQ(health->Health(), 50.0f);
    EXPECT_FALSE(healOverlay->isPlaying());
}

TEST_F(PlayerHealthTest, HealingAfterDeathRaisesHealthButKeepsTheControlsOff) {
    health->SetDamage(100.0f);
    ASSERT_FALSE(controls->activeSelf());
    health->SetHeal(40.0f);
    // Healing works from zero, but it does not undo death: the controls stay off and no second
    // death is counted.
    EXPECT_FLOAT_EQ(health->Health(), 40.0f);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerHealthTest, ScenesCanCallDamageAndHealByName) {
    const MethodEntry* damage = TypeRegistry::FindMethod(*health, "SetDamage");
    const MethodEntry* heal = TypeRegistry::FindMethod(*health, "SetHeal");
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(heal, nullptr);
    damage->call(*health, CallArg{25.0f});
    EXPECT_FLOAT_EQ(health->Health(), 75.0f);
    // The argument is an integer here while the damage call passed a float; both must reach the
    // method as a number, giving 75 + 5 = 80.
    heal->call(*health, CallArg{5});
    EXPECT_FLOAT_EQ(health->Health(), 80.0f);
}

}  // namespace
