// Physics costs the game pays every frame: the aim ray (beside raw Bullet) and the player's capsule move.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

struct BenchEngine {
    BenchEngine() {
        Debug::SetEcho(false);
        EngineOptions o;
        o.seed = 7;
        engine = std::make_unique<Engine>(o);
        SceneManager::RegisterScene(0, "Empty", [] {});
        engine->Start(0);
    }
    std::unique_ptr<Engine> engine;
};

GameObject* Box(Vector3 p, Vector3 size, Quaternion r = Quaternion::identity()) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPositionAndRotation(p, r);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// 10,000 rays through a field of 1,000 boxes; the counter is the time per ray.
void BM_Raycast1000Boxes(benchmark::State& state) {
    BenchEngine e;
    for (int i = 0; i < 1000; ++i)
        Box({Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f)},
            {Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f), Random::Range(0.5f, 4.0f)},
            Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    std::vector<Ray> rays;
    for (int i = 0; i < 10000; ++i) {
        Vector3 origin(Random::Range(-100.0f, 100.0f), Random::Range(0.5f, 9.5f), Random::Range(-100.0f, 100.0f));
        Vector3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.2f), Random::Range(-1.0f, 1.0f));
        rays.emplace_back(origin, dir);
    }
    Physics::SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            if (Physics::Raycast(r, hit, 50.0f)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(rays.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * rays.size());
}
BENCHMARK(BM_Raycast1000Boxes)->Unit(benchmark::kMillisecond);

// The short aim ray from the camera, as the crosshair casts it every frame.
void BM_AimRay3m(benchmark::State& state) {
    BenchEngine e;
    for (int i = 0; i < 1000; ++i)
        Box({Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f)}, {2, 2, 2});
    Physics::SyncTransforms();
    Ray ray({0, 1.6f, 0}, {0, 0, 1});
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 3.0f));
    }
}
BENCHMARK(BM_AimRay3m);

// The crosshair's 3 m ray beside a raw Bullet rayTest on the same Bullet world: what the engine
// adds around Bullet's own query (set-up, layer and trigger filtering, the hit it fills in).
// Argument 0: nothing in the crosshair (the usual frame); 1: a box 2 m ahead. Goal: at most
// 1.2 times Bullet.
void BM_AimRay3mBesideRawBullet(benchmark::State& state) {
    BenchEngine e;
    for (int i = 0; i < 1000; ++i)
        Box({Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f)}, {2, 2, 2});
    if (state.range(0) == 1) Box({0, 1.6f, 2.0f}, {1, 1, 1});
    Physics::SyncTransforms();
    btCollisionWorld& raw = *PhysicsWorld::Current()->impl().world;

    const Ray ray({0, 1.6f, 0}, {0, 0, 1});
    const btVector3 from(0, 1.6f, 0), to(0, 1.6f, 3.0f);
    constexpr int kRays = 1000;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bulletTime{};
    int hits = 0;
    for (auto _ : state) {
        // Interleaved, so both see the same machine.
        auto t0 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(ray, hit, 3.0f) ? 1 : 0;
            benchmark::DoNotOptimize(hit);
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            raw.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
            benchmark::DoNotOptimize(result.m_hitPointWorld);
        }
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        bulletTime += t2 - t1;
    }
    benchmark::DoNotOptimize(hits);
    const double rays = static_cast<double>(state.iterations()) * kRays;
    const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count() / rays;
    const double bulletNs = std::chrono::duration<double, std::nano>(bulletTime).count() / rays;
    state.counters["engine_ns"] = engineNs;
    state.counters["bullet_ns"] = bulletNs;
    state.counters["ratio"] = engineNs / bulletNs;
    state.counters["goal_ratio"] = 1.2;
}
BENCHMARK(BM_AimRay3mBesideRawBullet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One capsule move through a level-sized scene: floor, walls, steps, ramps, props,
// triggers and a few loose bodies; the capsule walks a circle so the scene keeps changing.
void BM_CharacterControllerMove(benchmark::State& state) {
    BenchEngine e;
    Box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 40; ++i) {
        float a = static_cast<float>(i) / 40.0f * 6.2831853f;
        Box({std::cos(a) * 60, 2, std::sin(a) * 60}, {10, 4, 0.5f}, Quaternion::Euler(0, -a * 57.29578f + 90.0f, 0));
    }
    for (int i = 0; i < 600; ++i)
        Box({Random::Range(-90.0f, 90.0f), Random::Range(0.0f, 1.5f), Random::Range(-90.0f, 90.0f)},
            {Random::Range(0.3f, 3.0f), Random::Range(0.1f, 3.0f), Random::Range(0.3f, 3.0f)},
            Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    for (int i = 0; i < 20; ++i)
        Box({Random::Range(-80.0f, 80.0f), 0.5f, Random::Range(-80.0f, 80.0f)}, {6, 1, 6},
            Quaternion::Euler(-20.0f, Random::Range(0.0f, 360.0f), 0));
    for (int i = 0; i < 40; ++i) {
        GameObject* t = Box({Random::Range(-80.0f, 80.0f), 1, Random::Range(-80.0f, 80.0f)}, {3, 2, 3});
        t->GetComponent<BoxCollider>()->SetIsTrigger(true);
    }
    for (int i = 0; i < 20; ++i)
        Box({Random::Range(-30.0f, 30.0f), 0.5f, Random::Range(-30.0f, 30.0f)}, {1, 1, 1})->AddComponent<Rigidbody>();
    // Keep the player's path clear of props so the walk continues.
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0.1f, 20});
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    e.engine->StepFrames(60);
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.05f, 0});
    float angle = 0.0f;
    float vy = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        angle += 0.02f;
        if (cc->isGrounded()) vy = -0.5f;
        else vy -= 9.81f * dt;
        Vector3 v(std::cos(angle) * 4.0f, vy, std::sin(angle) * 4.0f);
        benchmark::DoNotOptimize(cc->Move(v * dt));
    }
    state.counters["grounded"] = cc->isGrounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterControllerMove);

// A whole fixed step with the scene above at rest: what physics costs per 20 ms.
void BM_FixedStepLevel(benchmark::State& state) {
    BenchEngine e;
    Box({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 1000; ++i)
        Box({Random::Range(-90.0f, 90.0f), Random::Range(0.0f, 5.0f), Random::Range(-90.0f, 90.0f)}, {1, 1, 1});
    for (int i = 0; i < 30; ++i)
        Box({Random::Range(-30.0f, 30.0f), 3.0f, Random::Range(-30.0f, 30.0f)}, {1, 1, 1})->AddComponent<Rigidbody>();
    e.engine->StepFrames(10);
    for (auto _ : state) e.engine->Step(0.02f);
}
BENCHMARK(BM_FixedStepLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
