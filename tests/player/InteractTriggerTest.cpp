/*
 * Checks trigger zones by moving bodies into them and stepping the world. The damage and heal
 * tests use bare capsules placed directly by position, which keeps each entry and exit under the
 * test's control. The teleport test instead walks a full player into the portal, because it also
 * checks the heading that the player's rotation component keeps.
 */
#include "PlayerTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/example/DamageZone.h"
#include "player/example/HealZone.h"
#include "player/example/PlayerTeleport.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;
using Vesk::PlayerStats::PlayerHealth;

namespace {

// A trigger box of 2 units at `position` with a zone behaviour of type T.
template <class T>
T* MakeZone(const char* name, Vector3 position) {
    // The collider is sized and made a trigger before the zone behaviour is added, and the caller
    // fills in the zone's values afterwards.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return go->AddComponent<T>();
}

class ZoneTest : public test::EngineTest {
protected:
    // A capsule body; with health when `withHealth`.
    CharacterController* MakeBody(const char* name, const char* tag, bool withHealth) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        auto* capsule = go->AddComponent<CharacterController>();
        if (withHealth) go->AddComponent<PlayerHealth>();
        return capsule;
    }
    // Moves a body into the zone at `position` and out again.
    void Visit(CharacterController* body, Vector3 position) {
        // A zone acts on entry, so the body has to be seen inside and then outside before another
        // visit counts. The parking place at z -20 is clear of the zones, which stand at z 10.
        body->transform()->SetPosition(position);
        Step(2);
        body->transform()->SetPosition({0, 0, -20});
        Step(2);
    }
};

TEST_F(ZoneTest, DamageAndHealZonesActOnThePlayerEachTimeItEnters) {
    auto* damage = MakeZone<Vesk::Example::DamageZone>("Spikes", {0, 0, 10});
    damage->damageValue = 30.0f;
    auto* heal = MakeZone<Vesk::Example::HealZone>("Kit", {10, 0, 10});
    heal->healValue = 20.0f;
    CharacterController* body = MakeBody("Player", "Player", true);
    PlayerHealth* health = body->GetComponent<PlayerHealth>();
    Step();
    Visit(body, {0, 0, 10});
    // The body stays inside for two steps but loses 30 only once, from 100 to 70, so damage goes
    // by entry and not by time spent inside.
    EXPECT_FLOAT_EQ(health->Health(), 70.0f);
    Visit(body, {0, 0, 10});
    EXPECT_FLOAT_EQ(health->Health(), 40.0f);
    Visit(body, {10, 0, 10});
    EXPECT_FLOAT_EQ(health->Health(), 60.0f);
}

TEST_F(ZoneTest, ZonesIgnoreOtherTagsAndPlayersWithoutTheComponent) {
    auto* damage = MakeZone<Vesk::Example::DamageZone>("Spikes", {0, 0, 10});
    damage->damageValue = 30.0f;
    // The crate does have health, so only its tag can keep it from being hurt; the second body has
    // the tag but no health.
    CharacterController* crate = MakeBody("Crate", "Untagged", true);
    CharacterController* bare = MakeBody("Player", "Player", false);
    Step();
    Visit(crate, {0, 0, 10});
    EXPECT_FLOAT_EQ(crate->GetComponent<PlayerHealth>()->Health(), 100.0f);
    Visit(bare, {0, 0, 10});  // nothing to hurt: nothing happens
    EXPECT_FALSE(test::Logged("MissingReference"));
}

// The teleport needs the assembled player (its body heading).
class PlayerTeleportTest : public test::PlayerSceneTest {};

TEST_F(PlayerTeleportTest, MovesTheBodyToThePointAndTurnsItsHeading) {
    Spawn({20, 0, 20});
    auto* teleport = MakeZone<Vesk::Example::PlayerTeleport>("Portal", {20, 1, 24});
    GameObject* point = GameObject::Create("Arrival");
    point->transform()->SetPosition({-30, 0.5f, -30});
    teleport->teleportPoint = point->transform();
    teleport->playerRotationAngle = 135.0f;
    // The portal box reaches from z 23 to 25, so walking forward from z 20 leads into it.
    input.move = {0, 1};
    // Walking along z keeps x near 20, so a negative x can only come from the jump to -30.
    ASSERT_TRUE(StepUntil([&] { return player->transform()->position().x < 0.0f; }, 240));
    input.move = {};
    EXPECT_NEAR(player->transform()->position().x, -30.0f, 0.2f);
    EXPECT_NEAR(player->transform()->position().z, -30.0f, 0.5f);
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, 135.0f);
}

}  // namespace
