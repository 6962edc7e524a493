#pragma once

#include <string>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "core/SoundManager.h"
#include "interaction/AimActionChecker.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace test {

// Counts the scene calls it receives; scene call lists in the tests point at it.
class CallProbe : public engine::Behaviour {
public:
    int hits = 0;
    int lastValue = 0;
    static void Methods(engine::MethodTable<CallProbe>& m) {
        m("Hit", &CallProbe::Hit)("HitWith", &CallProbe::HitWith);
    }
    void Hit() { ++hits; }
    void HitWith(int value) {
        ++hits;
        lastValue = value;
    }
};

// A scene call to `method` of the CallProbe on `target`.
inline engine::SceneCall ProbeCall(engine::GameObject* target, const char* method = "Hit") {
    engine::SceneCall call;
    call.target = target;
    call.component = "CallProbe";
    call.method = method;
    return call;
}

// The smallest level for aiming and tapping: an eye at the origin looking along +z, the
// crosshair checker with its two images, the sound manager, and a player with an inventory.
class InteractionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sound = MakeSoundManager();

        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();

        engine::GameObject* hud = engine::GameObject::Create("HUD");
        aimUI = engine::GameObject::Create("Crosshair", hud->transform())->AddComponent<engine::Image>();
        aimUI->color = originalColor;
        aimBorderUI = engine::GameObject::Create("Border", hud->transform())->AddComponent<engine::Image>();
        aimBorderUI->gameObject()->SetActive(false);
        checker = hud->AddComponent<AimActionChecker>();
        checker->aimUI = aimUI;
        checker->aimBorderUI = aimBorderUI;

        engine::GameObject* body = engine::GameObject::Create("Player");
        body->SetTag("Player");
        body->transform()->SetPosition({0, 0, -5});
        inventory = body->AddComponent<Inventory>();
        player = body->AddComponent<PlayerController>();
        player->inventory = inventory;
        hand = engine::GameObject::Create("Hand", body->transform())->transform();
        player->handTransform = hand;
    }

    // A box collider at `position` (1 unit cube), optionally with an outline material.
    engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, bool withRenderer = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>();
        if (withRenderer) {
            engine::Material* body = engine::Material::Create("Lit", name + "Body");
            engine::Material* outline = engine::Material::Create("Outline", name + "Outline");
            outline->SetFloat("_Thickness", 0.0f);
            go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({body, outline});
        }
        return go;
    }
    // The outline thickness of an object made by MakeBox with a renderer.
    static float Thickness(engine::GameObject* go) {
        return go->GetComponent<engine::Renderer>()->materials().back()->GetFloat("_Thickness");
    }

    // A hand-item template of a type.
    HandItem* MakeItem(const std::string& name, ItemType type, bool countable = false) {
        engine::GameObject* tmpl = engine::Resources::CreateTemplate(name);
        HandItem* item = tmpl->AddComponent<HandItem>();
        item->itemType = type;
        item->itemName = name;
        item->countable = countable;
        return item;
    }

    // A left click in the next frame.
    void Click() {
        engine::Mouse::current()->QueueButton(engine::MouseButton::Left, true);
        Step();
        engine::Mouse::current()->QueueButton(engine::MouseButton::Left, false);
        Step();
    }
    engine::Touchscreen& Touchscreen() {
        if (!_screen) _screen = &engine::InputSystem::AddDevice<engine::Touchscreen>();
        return *_screen;
    }

    // One-shot copies of `clip` playing under the sound manager.
    int Played(const engine::AudioClip* clip) const {
        int n = 0;
        for (engine::Transform* child : sound->transform()->children())
            if (child->gameObject()->name() == clip->name() && !child->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }
    // Pitch of the newest one-shot of `clip`.
    float PlayedPitch(const engine::AudioClip* clip) const {
        float pitch = 0.0f;
        for (engine::Transform* child : sound->transform()->children())
            if (child->gameObject()->name() == clip->name()) pitch = child->GetComponent<engine::AudioSource>()->pitch;
        return pitch;
    }

    const engine::Color originalColor{0.5f, 0.5f, 0.5f, 1.0f};
    SoundManager* sound = nullptr;
    engine::Camera* camera = nullptr;
    engine::Image* aimUI = nullptr;
    engine::Image* aimBorderUI = nullptr;
    AimActionChecker* checker = nullptr;
    Inventory* inventory = nullptr;
    PlayerController* player = nullptr;
    engine::Transform* hand = nullptr;

private:
    engine::Touchscreen* _screen = nullptr;
};

}  // namespace test
