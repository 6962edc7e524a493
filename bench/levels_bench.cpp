// A headless frame of the shipped level scenes, one of each kind: the player rig, its UI, the
// crosshair's ray, physics and lamps of a real level, standing at the spawn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "characters/ChickenController.h"
#include "characters/ChickenFall.h"
#include "characters/InspectorController.h"
#include "characters/JackMario.h"
#include "characters/JackMatrix.h"
#include "characters/SpinningCat.h"
#include "characters/ToyController.h"
#include "characters/TrixyCharacter.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/C2_Level3.h"
#include "levels/C3_Level5.h"
#include "levels/Level5.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/runner/RunSession.h"
#include "platform/store/PlayerPrefs.h"
#include "player/Player.h"
#include "puzzles/WallMarkDouble.h"
#include "trains/RainRoadPack.h"
#include "trains/RoadPack.h"
#include "trains/TrainsController.h"
#include "trains/WagonEnemy.h"
#include "trains/WagonOpenable.h"
#include "trains/WagonSliding.h"
#include "trains/WagonSound.h"
#include "trains/WagonSoundButton.h"
#include "trains/WagonSpawner.h"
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

// The Jacks' station in the middle of play: the zombie walks his circle, the dancer's music
// plays, and two Jacks walk to their places in the line-up.
void BM_HeadlessFrameOfTheJacksStationWithJacksWalking(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 6, 30)) return;
    auto* mario = Object::FindObjectOfType<JackMario>();
    auto* matrix = Object::FindObjectOfType<JackMatrix>();
    if (!mario || !matrix) {
        state.SkipWithError("scene 6 has no plumber or black-coated Jack");
        return;
    }
    // Far from their places, so they are still walking while the frames are measured.
    mario->transform()->SetPosition({-7.6f, 0.0f, -20.0f});
    matrix->transform()->SetPosition({7.6f, 0.0f, -20.0f});
    mario->Interact();
    matrix->Interact();
    for (int i = 0; i < 30; ++i) session.Step(1.0f / 60.0f);
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheJacksStationWithJacksWalking)->Unit(benchmark::kMicrosecond);

// The pairs yard at its busiest: a matched pair's key turning in the air, two chickens' monster
// walking at the player (slowed, so it never arrives) and a third wagon standing open with its
// character idling, among the other wagons and the floodlights.
void BM_HeadlessFrameOfThePairsYardAtItsBusiest(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 8, 30)) return;
    auto* level = Object::FindObjectOfType<C2_Level3>();
    if (!level || level->wagons().size() < 10) {
        state.SkipWithError("scene 8 has no pairs game");
        return;
    }
    auto ofKind = [&](OpenableWagonType type) {
        std::vector<WagonOpenable*> found;
        for (const Ref<WagonOpenable>& wagon : level->wagons())
            if (wagon && wagon->myCharacter && wagon->myCharacter->type == type) found.push_back(wagon.get());
        return found;
    };
    std::vector<WagonOpenable*> frogs = ofKind(OpenableWagonType::Pepe);
    std::vector<WagonOpenable*> chickens = ofKind(OpenableWagonType::Chicken);
    std::vector<WagonOpenable*> ogres = ofKind(OpenableWagonType::Shrek);
    if (frogs.size() < 2 || chickens.size() < 2 || ogres.empty()) {
        state.SkipWithError("the deal lacks a pair of frogs, of chickens or an ogre");
        return;
    }
    frogs[0]->Open();
    frogs[1]->Open();
    for (int i = 0; i < 60; ++i) session.Step(1.0f / 60.0f);
    chickens[0]->Open();
    chickens[1]->Open();
    for (int i = 0; i < 60; ++i) session.Step(1.0f / 60.0f);
    for (WagonEnemy* monster : Object::FindObjectsOfType<WagonEnemy>()) {
        monster->speed = 0.001f;
        monster->speedIncrease = 0.0f;
    }
    ogres[0]->Open();
    for (int i = 0; i < 120; ++i) session.Step(1.0f / 60.0f);
    bool walking = false;
    for (WagonEnemy* monster : Object::FindObjectsOfType<WagonEnemy>()) walking = walking || monster->IsWalking();
    if (!walking) {
        state.SkipWithError("no chicken monster walks");
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfThePairsYardAtItsBusiest)->Unit(benchmark::kMicrosecond);

// The depot hall (level 10) in battle: the Inspector's monster form sweeping its laser and
// charging, the boosts coming, the player standing in the hall.
void BM_HeadlessFrameOfTheDepotInBattle(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 10, 30)) return;
    auto* level = Object::FindObjectOfType<Level5>();
    auto* boss = Object::FindObjectOfType<InspectorController>();
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    if (!level || !boss || !player) {
        state.SkipWithError("the depot has no boss level, boss or player");
        return;
    }
    player->transform()->SetPosition({-7.0f, 0.05f, 10.0f});
    Physics::SyncTransforms();
    level->StartBattle();
    for (int i = 0; i < 3 * 60; ++i) session.Step(1.0f / 60.0f);
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheDepotInBattle)->Unit(benchmark::kMicrosecond);

// Trixy's hall in the middle of play: Trixy, angry, runs at the player across the hall.
void BM_HeadlessFrameOfTrixysHallWithTrixyChasing(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 9, 1)) return;
    auto* trixy = Object::FindObjectOfType<TrixyCharacter>();
    if (!trixy) {
        state.SkipWithError("the hall has no Trixy");
        return;
    }
    // A steady chase that never strikes, however long the measuring takes.
    trixy->speed = 0.5f;
    trixy->speedIncrease = 0.0f;
    trixy->distanceToAttack = -1.0f;
    trixy->BeAngry();
    for (int i = 0; i < 60; ++i) session.Step(1.0f / 60.0f);
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTrixysHallWithTrixyChasing)->Unit(benchmark::kMicrosecond);

// The road at its busiest: the player stands in the flood with the rain falling round him and
// the water rising, the snow falling over the stretch behind and the live wire sparking.
void BM_HeadlessFrameOfTheRoadInTheFlood(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 11, 1)) return;
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    auto* flood = Object::FindObjectOfType<RainRoadPack>();
    if (!player || !flood) {
        state.SkipWithError("scene 11 has no player or flood");
        return;
    }
    player->transform()->SetPosition({0.0f, 0.05f, 54.0f});
    Physics::SyncTransforms();
    for (int i = 0; i < 60; ++i) session.Step(1.0f / 60.0f);
    if (RoadPack::currentPack() != "Flood" || !flood->isWaterUp()) {
        state.SkipWithError("the flood's weather did not come in");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        session.Step(1.0f / 60.0f);
        // The water back down before it drowns him, outside the measured time.
        if (++frame % 600 == 0) {
            state.PauseTiming();
            flood->ResetRoad();
            state.ResumeTiming();
        }
    }
    if (flood->isGameOver()) state.SkipWithError("the flood drowned the player");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheRoadInTheFlood)->Unit(benchmark::kMicrosecond);

// The star hall in play: the chicken walking its round of the magic places between the scare
// wagons, seen by the player standing at the top of the ramp.
void BM_HeadlessFrameOfTheStarHallWithTheChickenWalking(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 13, 1)) return;
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    auto* chicken = Object::FindObjectOfType<ChickenController>();
    if (!player || !chicken) {
        state.SkipWithError("scene 13 has no player or walking chicken");
        return;
    }
    player->transform()->SetPosition({0.0f, 1.05f, 7.5f});
    Physics::SyncTransforms();
    for (int i = 0; i < 150; ++i) session.Step(1.0f / 60.0f);
    if (chicken->target() < 0) {
        state.SkipWithError("the chicken does not walk");
        return;
    }
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheStarHallWithTheChickenWalking)->Unit(benchmark::kMicrosecond);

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

// The sound-wagon yard (level 14) in the middle of play: the right wagons marked, the cat
// dancing on its drum (started again whenever it stops), the door swinging and every wagon's
// speaker button pressed with its caption up.
void BM_HeadlessFrameOfTheSoundYardWithTheCatDancing(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 14, 30)) return;
    auto* cat = Object::FindObjectOfType<SpinningCat>();
    std::vector<WagonSound*> wagons = Object::FindObjectsOfType<WagonSound>();
    if (!cat || wagons.size() != 6) {
        state.SkipWithError("scene 14 has no cat or not six sound wagons");
        return;
    }
    for (WagonSound* wagon : wagons) {
        if (wagon->isTrueWagon) wagon->GetComponentInChildren<WallMarkDouble>()->Interact();
        wagon->GetComponentInChildren<WagonSoundButton>()->Interact();
    }
    cat->Interact();
    for (int i = 0; i < 30; ++i) session.Step(1.0f / 60.0f);
    for (auto _ : state) {
        if (!cat->isSpinning) cat->SpinLong();
        session.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheSoundYardWithTheCatDancing)->Unit(benchmark::kMicrosecond);

// The finale (level 15) at its busiest: Gerald's dance turn, drawn over the Inspector's camera,
// his line spoken over his tune, the three others standing by. His tune is made long enough that
// the turn outlasts the measurement.
void BM_HeadlessFrameOfTheFinalesDance(benchmark::State& state) {
    RunSession session;
    if (!StartLevel(state, session, 15, 30)) return;
    auto* level = Object::FindObjectOfType<C3_Level5>();
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!level || !dialogs) {
        state.SkipWithError("the finale has no level script or dialog system");
        return;
    }
    level->clipGerald = AudioClip::Create("LongGeraldTune", 22050 * 3600, 1, 22050);
    level->StartDanceBattle();
    for (int i = 0; i < 60 * 60 && level->currentTurn() != 3; ++i) {
        if (dialogs->isPhraseShowing() && level->stage() == C3_Level5::Stage::Hello) dialogs->SkipCurrentPhrase();
        session.Step(1.0f / 60.0f);
    }
    if (level->currentTurn() != 3) {
        state.SkipWithError("Gerald's turn never came");
        return;
    }
    session.Step(1.0f / 60.0f);
    for (auto _ : state) session.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessFrameOfTheFinalesDance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
