#pragma once

#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace test {

// Writes down every contact callback its object gets, as "Enter:Other" lines.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string> events;
    std::vector<engine::ControllerColliderHit> controllerHits;
    engine::Collision lastCollision;

    void OnTriggerEnter(engine::Collider& other) override { events.push_back("TriggerEnter:" + other.gameObject()->name()); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("TriggerExit:" + other.gameObject()->name()); }
    void OnCollisionEnter(engine::Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject()->name());
        lastCollision = c;
    }
    void OnCollisionExit(engine::Collision& c) override { events.push_back("CollisionExit:" + c.gameObject()->name()); }
    void OnControllerColliderHit(engine::ControllerColliderHit& hit) override { controllerHits.push_back(hit); }

    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// Fresh engine per test, with helpers that build physics scenery.
class PhysicsTest : public EngineTest {
protected:
    // A box collider object centred at `position`.
    engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // A wide floor whose top is at height `top`.
    engine::GameObject* MakeFloor(float top = 0.0f, const std::string& name = "Floor") {
        return MakeBox(name, {0.0f, top - 0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    }
    // A standing capsule (height 2, radius 0.5) whose feet are at `feet`.
    engine::CharacterController* MakeController(engine::Vector3 feet, const std::string& name = "Player") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->SetCenter({0.0f, 1.0f, 0.0f});
        return cc;
    }
    // A loose body with a box collider.
    engine::Rigidbody* MakeCrate(const std::string& name, engine::Vector3 position, engine::Vector3 size = {1, 1, 1}) {
        engine::GameObject* go = MakeBox(name, position, size);
        return go->AddComponent<engine::Rigidbody>();
    }
    // Settles a capsule on the ground with a few small downward moves.
    static void Settle(engine::CharacterController* cc, int moves = 5) {
        for (int i = 0; i < moves; ++i) cc->Move({0.0f, -0.05f, 0.0f});
    }
    // Walks a capsule as the player's movement does: horizontal speed, gravity when airborne.
    static void Walk(engine::CharacterController* cc, engine::Vector3 velocity, int frames, float& verticalSpeed,
                     float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            if (cc->isGrounded()) verticalSpeed = -0.5f;
            else verticalSpeed -= 9.81f * dt;
            cc->Move({velocity.x * dt, verticalSpeed * dt, velocity.z * dt});
        }
    }
};

}  // namespace test
