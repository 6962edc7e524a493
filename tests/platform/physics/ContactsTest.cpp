/*
 * Checks which contact callbacks the physics engine sends, to which objects and how often. The
 * tests build a small scene, attach ContactLog components that record events as strings such as
 * TriggerEnter:Player, let time advance and compare the records of the two sides. Enter events are
 * looked for after stepping, so a log read straight after building a scene is still empty.
 * Destroyer takes the recorder's place where a callback has to remove the object it is told about.
 */
#include "PhysicsTestScene.h"
#include "platform/core/SceneManager.h"

using namespace engine;

namespace test {
namespace {

class ContactsTest : public PhysicsTest {
protected:
    // A trigger volume with a log on it.
    ContactLog* MakeZone(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* zone = MakeBox(name, position, size);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        return zone->AddComponent<ContactLog>();
    }
    // Walks the capsule for `seconds` in frames, moving in Update as the player does.
    void WalkFor(CharacterController* cc, Vector3 velocity, float seconds) {
        float vy = 0;
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.2 seconds gives 72 frames.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Walk(cc, velocity, 1, vy);
            Step();
        }
    }
};

TEST_F(ContactsTest, WalkingCapsuleEntersAndLeavesATriggerOnceEach) {
    MakeFloor(0.0f);
    // The zone spans z from 2.5 to 3.5. With a radius of 0.5, 3.6 m of walking leaves the
    // capsule's back at 3.1, still inside; another second brings it to 6.1, past the far face.
    ContactLog* zone = MakeZone("Finish", {0, 1, 3}, {4, 2, 1});
    CharacterController* cc = MakeController({0, 0.1f, 0});
    ContactLog* player = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc);
    WalkFor(cc, {0, 0, 3}, 1.2f);  // the capsule is inside at z = 3.6
    EXPECT_EQ(zone->events, (std::vector<std::string>{"TriggerEnter:Player"}));
    // Comparing the whole list instead of a count also rules out repeated events and any for the
    // floor underfoot.
    EXPECT_EQ(player->events, (std::vector<std::string>{"TriggerEnter:Finish"}));
    WalkFor(cc, {0, 0, 3}, 1.0f);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"TriggerEnter:Player", "TriggerExit:Player"}));
    EXPECT_EQ(player->events, (std::vector<std::string>{"TriggerEnter:Finish", "TriggerExit:Finish"}));
    // Triggers never block the controller.
    EXPECT_GT(cc->transform()->position().z, 5.5f);
}

TEST_F(ContactsTest, TeleportingIntoATriggerCountsAsEnteringIt) {
    ContactLog* zone = MakeZone("Ladder", {0, 1, 10}, {1, 2, 1});
    CharacterController* cc = MakeController({0, 0, 0});
    Step(2);
    // The jump bypasses Move, so there is no walk into the zone; the next steps must find the
    // overlap at the new position.
    cc->transform()->SetPosition({0, 0, 10});
    Step(2);
    EXPECT_EQ(zone->Count("TriggerEnter:Player"), 1);
}

TEST_F(ContactsTest, MovingKinematicBodyHitsTheCapsuleAndBothSidesHearIt) {
    MakeFloor(0.0f);
    CharacterController* cc = MakeController({0, 0.1f, 0});
    cc->gameObject()->SetTag("Player");
    ContactLog* player = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc);
    // A train: the body on the root, its box collider on the first child.
    GameObject* train = GameObject::Create("Train");
    train->transform()->SetPosition({0, 0, 10});
    auto* rb = train->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* hull = GameObject::Create("Hull", train->transform());
    hull->transform()->SetLocalPosition({0, 1.55f, 0});  // just clear of the floor
    hull->AddComponent<BoxCollider>()->SetSize({2, 3, 6});
    // The log is on the root and the collider on the child, so events arrive only if they reach
    // the object that owns the body.
    ContactLog* trainLog = train->AddComponent<ContactLog>();
    Step(5);
    // Stops at the first event. The hull's front starts at z = 7 and the capsule's at 0.5, so the
    // 6.5 m gap takes about 78 frames; the cap of 120 ends the loop if no hit is reported.
    for (int i = 0; i < 120 && trainLog->events.empty(); ++i) {
        // 5 m/s at 60 frames a second is about 0.083 m a frame. A 0.02 s step that sees one such
        // move measures about 4.2 m/s, hence the looser bound on the speed below.
        train->transform()->Translate({0, 0, -5.0f / 60.0f}, Space::World);
        Step();
    }
    // ASSERT, because the lines below read lastCollision, which means nothing without an event.
    ASSERT_EQ(trainLog->events, (std::vector<std::string>{"CollisionEnter:Player"}));
    EXPECT_TRUE(trainLog->lastCollision.gameObject()->CompareTag("Player"));
    EXPECT_EQ(trainLog->lastCollision.collider(), cc);
    EXPECT_EQ(trainLog->lastCollision.rigidbody(), nullptr);
    ASSERT_EQ(player->events, (std::vector<std::string>{"CollisionEnter:Train"}));
    const Collision& c = player->lastCollision;
    // gameObject and transform name the object with the body, while collider names the child that
    // was touched.
    EXPECT_EQ(c.gameObject(), train);
    EXPECT_EQ(c.transform(), train->transform());
    EXPECT_EQ(c.rigidbody(), rb);
    EXPECT_EQ(c.collider(), hull->GetComponent<BoxCollider>());
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_LT(c.GetContact(0).normal.z, -0.9f);  // from the train toward the player
    EXPECT_EQ(c.GetContact(0).thisCollider(), cc);
    // Moved in frames, stepped at 50 Hz: the speed of the step it hit in.
    EXPECT_LT(c.relativeVelocity().z, -3.0f);
    // Once only, while they stay in touch.
    Step(3);
    EXPECT_EQ(player->Count("CollisionEnter:Train"), 1);
}

TEST_F(ContactsTest, FallingCrateHitsTheFloorOnceWithUpwardNormalAndImpactSpeed) {
    GameObject* floor = MakeFloor(0.0f);
    ContactLog* floorLog = floor->AddComponent<ContactLog>();
    Rigidbody* crate = MakeCrate("Crate", {0, 3, 0});
    ContactLog* crateLog = crate->gameObject()->AddComponent<ContactLog>();
    StepSeconds(2.0f);
    EXPECT_EQ(crateLog->events, (std::vector<std::string>{"CollisionEnter:Floor"}));
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"CollisionEnter:Crate"}));
    const Collision& c = crateLog->lastCollision;
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_GT(c.GetContact(0).normal.y, 0.99f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.1f);
    // Fell 2.5 m: about 7 m/s, and the floor comes up at the crate.
    EXPECT_NEAR(c.relativeVelocity().y, 7.0f, 0.5f);
    EXPECT_GT(c.impulse().y, 0.0f);
    // relativeVelocity is the other side's velocity minus one's own, so the signs mirror: the
    // crate reads 0 - (-7) = 7, the floor -7 - 0 = -7.
    EXPECT_LT(floorLog->lastCollision.relativeVelocity().y, -6.5f);
    EXPECT_EQ(floorLog->lastCollision.rigidbody(), crate);
}

TEST_F(ContactsTest, LiftingABodyOffEndsTheContact) {
    MakeFloor(0.0f);
    Rigidbody* crate = MakeCrate("Crate", {0, 0.6f, 0});
    ContactLog* log = crate->gameObject()->AddComponent<ContactLog>();
    StepSeconds(1.0f);
    ASSERT_EQ(log->Count("CollisionEnter:Floor"), 1);
    // At 5 m/s upward the crate is about 1 m up after 0.3 s and lands after about 1 s, so the exit
    // is checked in mid-flight and the further 2 s cover the second landing.
    crate->SetVelocity({0, 5, 0});
    StepSeconds(0.3f);
    EXPECT_EQ(log->Count("CollisionExit:Floor"), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(log->Count("CollisionEnter:Floor"), 2);
}

TEST_F(ContactsTest, ContactsNeedSomethingThatMoves) {
    ContactLog* zone = MakeZone("Zone", {0, 0, 0}, {2, 2, 2});
    // The wall fills z from 0 to 1 and overlaps the zone, but neither has a body or a controller,
    // so the pair reports nothing.
    GameObject* wall = MakeBox("Wall", {0, 0, 0.5f}, {1, 1, 1});
    ContactLog* wallLog = wall->AddComponent<ContactLog>();
    Step(5);
    EXPECT_TRUE(zone->events.empty());
    EXPECT_TRUE(wallLog->events.empty());
    // A body resting on the scenery makes it count.
    MakeCrate("Crate", {0, 0, -0.5f})->SetIsKinematic(true);
    Step(3);
    EXPECT_EQ(zone->events, (std::vector<std::string>{"TriggerEnter:Crate"}));
}

TEST_F(ContactsTest, ChildTriggerOfABodyReportsToTheBodysObjectToo) {
    Physics::SetGravity(Vector3::zero());
    Rigidbody* rb = MakeCrate("Chicken", {0, 0, -3}, {0.5f, 0.5f, 0.5f});
    ContactLog* rootLog = rb->gameObject()->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("Sensor", rb->transform());
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.2f, 0.2f, 0.2f});
    ContactLog* sensorLog = sensor->AddComponent<ContactLog>();
    MakeZone("Zone", {0, 0, 0}, {2, 2, 2});
    // In 0.8 s the body moves 2.4 m, to z = -0.6. The zone begins at -1, which the crate's front
    // reaches after 1.75 m and the sensor's after 1.9 m, so both have entered and neither has
    // left.
    rb->SetVelocity({0, 0, 3});
    StepSeconds(0.8f);
    // Sensor and zone are both triggers, and the pair is still reported.
    EXPECT_EQ(sensorLog->Count("TriggerEnter:Zone"), 1);
    EXPECT_EQ(rootLog->Count("TriggerEnter:Zone"), 2);  // its own box and the sensor
}

TEST_F(ContactsTest, DisablingOrDestroyingASideEndsItsContactsForTheOther) {
    MakeFloor(0.0f);
    ContactLog* zone = MakeZone("Zone", {0, 1, 0}, {4, 2, 4});
    CharacterController* cc = MakeController({0, 0.1f, 0});
    ContactLog* player = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc);
    Step(3);
    ASSERT_EQ(player->Count("TriggerEnter:Zone"), 1);
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    // There is no step in between: the exit is sent during SetEnabled itself.
    EXPECT_EQ(player->Count("TriggerExit:Zone"), 1);
    EXPECT_EQ(zone->Count("TriggerExit:Player"), 0);  // the switched-off side hears nothing
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(3);
    EXPECT_EQ(player->Count("TriggerEnter:Zone"), 2);
    // Destroy is deferred, so the exit is checked after the next step. The zone's log is not read
    // from here on, because it goes away with its object.
    Object::Destroy(zone->gameObject());
    Step();
    EXPECT_EQ(player->Count("TriggerExit:Zone"), 2);
    Step(3);
    EXPECT_EQ(player->Count("TriggerExit:Zone"), 2);
}

// Destroys or switches off whatever enters it, as a kill zone or a pickup might.
class Destroyer : public Behaviour {
public:
    bool immediate = false;
    bool deactivate = false;
    int calls = 0;
    void OnTriggerEnter(Collider& other) override {
        ++calls;
        // deactivate wins over immediate; with neither set, the removal is deferred.
        if (deactivate) other.gameObject()->SetActive(false);
        else if (immediate) Object::DestroyImmediate(other.gameObject());
        else Object::Destroy(other.gameObject());
    }
    // Ignores both flags: the other object is destroyed before the callback returns.
    void OnCollisionEnter(Collision& c) override {
        ++calls;
        Object::DestroyImmediate(c.gameObject());
    }
};

TEST_F(ContactsTest, CallbackThatDestroysTheOtherObjectDoesNotCrash) {
    for (int mode = 0; mode < 3; ++mode) {
        RestartEngine();
        GameObject* zone = MakeBox("Zone", {0, 0, 0}, {4, 4, 4});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* d = zone->AddComponent<Destroyer>();
        // Mode 0 destroys later, mode 1 at once, and mode 2 only switches off.
        d->immediate = mode == 1;
        d->deactivate = mode == 2;
        // Several bodies and a controller enter in the same step; the other sides log too.
        std::vector<Ref<GameObject>> visitors;
        // The crates are 0.5 m wide and 1 m apart, and the capsule starts at z = 0.5, so each
        // visitor overlaps the zone but no other visitor.
        for (int i = 0; i < 3; ++i) {
            Rigidbody* rb = MakeCrate("Crate" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 0}, {0.5f, 0.5f, 0.5f});
            rb->SetUseGravity(false);
            rb->gameObject()->AddComponent<ContactLog>();
            // A Ref can still be tested once its object is gone, which a raw pointer cannot.
            visitors.emplace_back(rb->gameObject());
        }
        CharacterController* cc = MakeController({0, -1, 1});
        cc->gameObject()->AddComponent<ContactLog>();
        visitors.emplace_back(cc->gameObject());
        Step(5);
        EXPECT_EQ(d->calls, 4) << mode;
        for (auto& v : visitors) {
            if (mode == 2) {
                EXPECT_FALSE(v->activeSelf());
            } else {
                EXPECT_FALSE(v) << mode;
            }
        }
        EXPECT_FALSE(Logged("OnTriggerEnter of")) << mode;
    }
}

TEST_F(ContactsTest, CollisionCallbackDestroyingItsOwnBodyMidStepDoesNotCrash) {
    GameObject* floor = MakeFloor(0.0f);
    // The destroyer sits on the floor, so the floor's callback removes each crate that lands.
    floor->AddComponent<Destroyer>();
    std::vector<Ref<GameObject>> crates;
    for (int i = 0; i < 4; ++i) {
        // Equal heights make the crates land together, so objects are destroyed while others
        // collide in the same step.
        Rigidbody* rb = MakeCrate("Crate" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0.6f, 0});
        rb->gameObject()->AddComponent<ContactLog>();
        crates.emplace_back(rb->gameObject());
    }
    StepSeconds(1.0f);
    for (auto& c : crates) EXPECT_FALSE(c);
    EXPECT_TRUE(Debug::Lines().empty() || !Logged("Collision"));
}

TEST_F(ContactsTest, SceneUnloadSendsNoExits) {
    SceneManager::RegisterScene(1, "Next", [] {});
    MakeFloor(0.0f);
    ContactLog* zone = MakeZone("Zone", {0, 1, 0}, {4, 2, 4});
    CharacterController* cc = MakeController({0, 0.1f, 0});
    Object::DontDestroyOnLoad(cc->gameObject());
    ContactLog* player = cc->gameObject()->AddComponent<ContactLog>();
    Settle(cc);
    Step(3);
    ASSERT_EQ(player->Count("TriggerEnter:Zone"), 1);
    (void)zone;
    SceneManager::LoadScene(1);
    Step(3);
    // Unlike an explicit Destroy, unloading the scene ends the overlap without an exit.
    EXPECT_EQ(player->Count("TriggerExit:Zone"), 0);
    // The surviving controller keeps working in the new scene.
    MakeFloor(0.0f);
    // The old floor went with its scene, so being grounded proves contact with the new one.
    cc->Move({0, -0.2f, 0});
    EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
}  // namespace test
