// A headless frame of the shipped level scenes, one of each kind: the player rig, its UI, the
// crosshair's ray, physics and lamps of a real level, standing at the spawn.
#include <benchmark/benchmark.h>

#include <string>

#include "characters/ChickenFall.h"
#include "characters/ToyController.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "trains/TrainsController.h"
#include "platform/runner/RunSession.h"
#include "platform/store/PlayerPrefs.h"
#include "trains/WagonEnemy.h"
#include "trains/WagonSpawner.h"
#include "trains/WagonSliding.h"
#include "trains/WagonSpawner2.h"

using namespace engine;

namespace {

// Starts scene `scene` headless with seed 1 and runs `warmUp` frames; false (and the
// benchmark skipped) when it cannot start.
bool StartLevel(benchmark::State& state, RunSession& session, int scene, int warmUp) {
    Debug::SetEcho(false);
    PlayerPrefs::ResetForTests();
    RunnerOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = scene;
    std::string error;
    if (!session.Begin(options, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < warmUp; ++i) session.Step(1.0f / 60.0f);
    return true;
}

// Scene 1 is a station platform, 2 a tunnel, 3 a freight yard, 4 rooms.
void BM_HeadlessFrameOfAShippedLevel(benchmark::State& state) {
    RunSession session;
    // Past the first frames, where everything starts.
    if (!StartLevel(state, session, static_cast<int>(state.range(0)), 30)) return;
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfAShippedLevel)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The freight yard in the middle of play: a monster woken beside the player walks at him (slowly
// enough that it never arrives while the frames are counted).
void BM_HeadlessFrameOfTheYardWithAMonsterWalking(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 3, 30)) return;
    auto* monster = Object::FindObjectOfType<WagonEnemy>();
    auto* player = Object::FindObjectOfType<PlayerController>();
    if (!monster || !player) {
        state.SkipWithError("no monster wagon or player in the yard");
        return;
    }
    Vector3 at = monster->transform()->position();
    player->transform()->SetPosition({at.x < 0 ? at.x + 4.0f : at.x - 4.0f, 0.0f, at.z});
    Physics::SyncTransforms();
    monster->speed = 0.001f;
    monster->speedIncrease = 0.0f;
    monster->Interact();
    for (int i = 0; i < 140; ++i) session.Step(1.0f / 60.0f);
    if (!monster->IsWalking()) {
        state.SkipWithError("the monster did not start walking");
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheYardWithAMonsterWalking)->Unit(benchmark::kMicrosecond);

// Level 1 in the middle of play: the chickens have fallen, the toy trains roll along the track
// and the wagons shake.
void BM_HeadlessFrameOfLevel1InPlay(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 1, 30)) return;
    auto* fall = Object::FindObjectOfType<ChickenFall>();
    auto* toys = Object::FindObjectOfType<ToyController>();
    if (!fall || !toys) {
        state.SkipWithError("scene 1 has no chicken fall or toys");
        return;
    }
    fall->StartFall();
    toys->CreateToys();
    for (int i = 0; i < 6 * 60; ++i) session.Step(1.0f / 60.0f);
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfLevel1InPlay)->Unit(benchmark::kMicrosecond);

// The train tunnel in the middle of play: pairs of trains (with their lights, bodies and
// ghosts) running down the tunnel while the player watches from the keypad room.
void BM_HeadlessFrameOfTheTrainTunnelWithTrainsRunning(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 2, 1)) return;
    auto* trains = Object::FindObjectOfType<TrainsController>();
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    if (!trains || !player) {
        state.SkipWithError("the tunnel has no train controller or player");
        return;
    }
    player->transform()->SetPosition({-7.0f, 0.05f, 100.0f});
    Physics::SyncTransforms();
    trains->StartSpawn();
    for (int i = 0; i < 120; ++i) session.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        session.Step(1.0f / 60.0f);
        // Keep three pairs coming, outside the measured time.
        if (++frame % 120 == 0 && trains->trains().size() < 3) {
            state.PauseTiming();
            trains->SpawnNewTrains();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheTrainTunnelWithTrainsRunning)->Unit(benchmark::kMicrosecond);

// The rising wagons at their busiest: the whole row of ten rising and falling, each with its
// trigger volume moving, while the player waits in a gap of the cutting between two of them.
void BM_HeadlessFrameOfTheRisingWagonsAllFlying(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 7, 1)) return;
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    if (!player) {
        state.SkipWithError("scene 7 has no player");
        return;
    }
    player->transform()->SetPosition({0.0f, 0.05f, 46.0f});
    Physics::SyncTransforms();
    for (int i = 0; i < 150; ++i) session.Step(1.0f / 60.0f);
    auto* spawner = Object::FindObjectOfType<WagonSpawner>();
    if (!spawner || spawner->wagons().size() != static_cast<size_t>(WagonSpawner::WAGON_COUNT)) {
        state.SkipWithError("the rising wagons' row is not laid out");
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    if (!WagonSpawner::isFlying.value) state.SkipWithError("a wagon hit the waiting player");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheRisingWagonsAllFlying)->Unit(benchmark::kMicrosecond);

// The phone platform at its busiest: the whole sliding course laid out and every wagon sliding
// and resting, with the slope slide on the player, who waits in a gap between two wagons.
void BM_HeadlessFrameOfThePhonePlatformWithTheWagonsSliding(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 12, 1)) return;
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    if (!player) {
        state.SkipWithError("scene 12 has no player");
        return;
    }
    player->transform()->SetPosition({0.0f, 0.05f, 37.5f});
    Physics::SyncTransforms();
    for (int i = 0; i < 90; ++i) session.Step(1.0f / 60.0f);
    auto* spawner = Object::FindObjectOfType<WagonSpawner2>();
    if (!spawner || static_cast<float>(spawner->wagons().size()) != spawner->wagonsCount) {
        state.SkipWithError("the sliding course is not laid out");
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    if (WagonSliding::isGameOver.value) state.SkipWithError("a wagon knocked the waiting player");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfThePhonePlatformWithTheWagonsSliding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
