// Cost of the key-value store: reads from memory, and writes made durable one by one or in a batch.
// Runs on a store file in a fresh temporary folder; the player's own store is never touched.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

fs::path g_dir;

fs::path StoreFile(const char* name) { return g_dir / name; }

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("dragImages" + std::to_string(i) + "NewMobileUISetup");
    return keys;
}

void BM_GetInt(benchmark::State& state) {
    PlayerPrefs::Open(StoreFile("get.db"));
    PlayerPrefs::SetInt("currentLevel", 7);
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("filler" + std::to_string(i), i);
    PlayerPrefs::Save();
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("currentLevel"));
    PlayerPrefs::ResetForTests();
}
BENCHMARK(BM_GetInt);

void BM_GetStringMissing(benchmark::State& state) {
    PlayerPrefs::Open(StoreFile("get.db"));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("missingKey", "default"));
    PlayerPrefs::ResetForTests();
}
BENCHMARK(BM_GetStringMissing);

void BM_SetIntInMemory(benchmark::State& state) {
    PlayerPrefs::Open(StoreFile("set.db"));
    int v = 0;
    for (auto _ : state) PlayerPrefs::SetInt("currentLevel", ++v);
    PlayerPrefs::ResetForTests();
}
BENCHMARK(BM_SetIntInMemory);

// What the typed saver does for every control setting: one write, then a durable save.
void BM_SetIntAndSave(benchmark::State& state) {
    PlayerPrefs::Open(StoreFile("save.db"));
    int v = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("currentLevel", ++v);
        PlayerPrefs::Save();
    }
    PlayerPrefs::ResetForTests();
}
BENCHMARK(BM_SetIntAndSave)->Unit(benchmark::kMicrosecond);

// Many writes made durable by one save.
void BM_SaveBatch(benchmark::State& state) {
    PlayerPrefs::Open(StoreFile("batch.db"));
    std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (const std::string& k : keys) PlayerPrefs::SetString(k, std::to_string(v) + ":" + std::to_string(-v));
        PlayerPrefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    PlayerPrefs::ResetForTests();
}
BENCHMARK(BM_SaveBatch)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Start-up: opening a store and loading every key into memory.
void BM_OpenStore(benchmark::State& state) {
    const fs::path file = StoreFile("open.db");
    PlayerPrefs::Open(file);
    PlayerPrefs::DeleteAll();
    for (const std::string& k : Keys(static_cast<int>(state.range(0)))) PlayerPrefs::SetFloat(k, 0.5f);
    PlayerPrefs::Close();
    for (auto _ : state) {
        PlayerPrefs::Open(file);
        benchmark::DoNotOptimize(PlayerPrefs::HasKey("dragImages0NewMobileUISetup"));
        PlayerPrefs::ResetForTests();
    }
}
BENCHMARK(BM_OpenStore)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "deadline-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    g_dir = pattern;
    PlayerPrefs::ResetForTests();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    PlayerPrefs::ResetForTests();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    return 0;
}
