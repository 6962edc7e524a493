// The crosshair's cost per frame: its aim ray, the crosshair colour and the outline tweens.
// A plain interactable restarts its outline tween every frame; a pickup keeps its own.

#include <benchmark/benchmark.h>

#include <memory>

#include "interaction/AimActionChecker.h"
#include "interaction/InterObject.h"
#include "interaction/ItemPickup.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

struct AimScene {
    explicit AimScene(bool pickup) {
        Debug::SetEcho(false);
        EngineOptions o;
        o.seed = 3;
        engine = std::make_unique<Engine>(o);
        SceneManager::RegisterScene(0, "Empty", [] {});
        engine->Start(0);
        // Scenery the ray has to pass by.
        for (int i = 0; i < 300; ++i) {
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetPosition({Random::Range(-30.0f, 30.0f), Random::Range(0.0f, 5.0f), Random::Range(5.0f, 60.0f)});
            box->AddComponent<BoxCollider>();
        }
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
        GameObject* hud = GameObject::Create("HUD");
        AimActionChecker* checker = hud->AddComponent<AimActionChecker>();
        checker->aimUI = GameObject::Create("Crosshair", hud->transform())->AddComponent<Image>();
        checker->aimBorderUI = GameObject::Create("Border", hud->transform())->AddComponent<Image>();

        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({0, 0, 2});
        target->AddComponent<BoxCollider>();
        Material* outline = Material::Create("Outline", "Outline");
        target->AddComponent<MeshRenderer>()->SetSharedMaterials({Material::Create("Lit", "Body"), outline});
        InterObject* i = pickup ? target->AddComponent<ItemPickup>() : target->AddComponent<InterObject>();
        i->highlight = true;
        i->maxThickness = 0.01f;
        engine->StepFrames(30);  // tweens of a steady aim in flight
    }
    std::unique_ptr<Engine> engine;
};

// One whole frame with the crosshair resting on a plain interactable.
void BM_FrameAimedAtInteractable(benchmark::State& state) {
    AimScene scene(false);
    for (auto _ : state) scene.engine->Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameAimedAtInteractable);

// One whole frame with the crosshair resting on a pickup.
void BM_FrameAimedAtPickup(benchmark::State& state) {
    AimScene scene(true);
    for (auto _ : state) scene.engine->Step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameAimedAtPickup);

}  // namespace

BENCHMARK_MAIN();
