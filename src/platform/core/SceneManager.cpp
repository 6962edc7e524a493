/*
 * Keeps the root objects of each object space and the table of scenes by build number, and swaps
 * one scene for another. LoadScene and LoadSceneAsync only note a request, which
 * ProcessPendingLoad later hands to LoadSceneNow. A new scene is built in the staging space while
 * the old one still stands, so a failed build leaves the game as it was. After a good build the
 * old roots are destroyed and the new ones move to the scene space. The lists and the creation
 * space are shared static state, which Reset returns to its starting values.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {

namespace {

struct SceneEntry {
    std::string name;
    std::string path;
    // When set, it is called to build the scene and `path` is not read.
    std::function<void()> build;
};

struct PendingAsync {
    // Shared with the caller, so the operation survives even if the caller drops its pointer.
    std::shared_ptr<AsyncOperation> op;
    int index;
    int requestedFrame;
};

struct SceneState {
    std::vector<GameObject*> sceneRoots;
    std::vector<GameObject*> survivingRoots;
    std::vector<GameObject*> templateRoots;
    std::vector<GameObject*> stagingRoots;
    std::map<int, SceneEntry> build;
    bool scanned = false;
    Scene active;
    // Negative means no request is waiting.
    int pendingIndex = -1;
    std::vector<PendingAsync> pendingAsync;
    Event<Scene> loaded;
    ObjectSpace creationSpace = ObjectSpace::Scene;
};

SceneState& S() {
    static SceneState s;
    return s;
}

std::vector<GameObject*>& RootsOf(ObjectSpace space) {
    switch (space) {
        case ObjectSpace::Scene: return S().sceneRoots;
        case ObjectSpace::Surviving: return S().survivingRoots;
        case ObjectSpace::Template: return S().templateRoots;
        default: return S().stagingRoots;
    }
}

// Fills the table from the scenes folder once; clearing `scanned` allows another pass. Entries
// already in the table are kept, so a rescan never overwrites a registered scene.
void ScanBuild() {
    SceneState& s = S();
    if (s.scanned) return;
    // Set before the folder test, so a missing folder is not probed again on every call.
    s.scanned = true;
    namespace fs = std::filesystem;
    fs::path dir = fs::path(Resources::assetRoot()) / "scenes";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (const auto& f : fs::directory_iterator(dir, ec)) {
        if (f.path().extension() != ".json") continue;
        std::string stem = f.path().stem().string();
        // The leading digits are the build index: "03_Harbor" gives index 3 and name "Harbor",
        // while "7" and "12b" keep the whole stem as their name. A stem without leading digits is
        // not a numbered scene and is skipped.
        size_t digits = 0;
        while (digits < stem.size() && std::isdigit(static_cast<unsigned char>(stem[digits]))) ++digits;
        if (digits == 0) continue;
        int index = 0;
        auto [end, ec] = std::from_chars(stem.data(), stem.data() + digits, index);
        if (ec != std::errc() || end != stem.data() + digits) continue;  // no build index that large
        std::string name = digits < stem.size() && stem[digits] == '_' ? stem.substr(digits + 1) : stem;
        if (!s.build.count(index)) s.build[index] = {name, f.path().string(), nullptr};
    }
}

// Builds the entry in the staging space and hands its roots over in `roots`, or returns false with
// `error` set. Both ways put the creation space back to Scene, not to its previous value, so this
// must not run inside another staging build.
bool BuildInto(const SceneEntry& entry, std::vector<GameObject*>& roots, std::string& error) {
    if (entry.build) {
        // A code-built scene does not return its roots; they are those added to the staging list
        // during the call. With 2 roots there before and 5 after, entries 2 to 4 belong to this
        // scene.
        size_t before = S().stagingRoots.size();
        SceneManager::SetCreationSpace(ObjectSpace::Staging);
        try {
            entry.build();
        } catch (const std::exception& e) {
            error = "scene '" + entry.name + "': " + e.what();
        }
        SceneManager::SetCreationSpace(ObjectSpace::Scene);
        roots.assign(S().stagingRoots.begin() + static_cast<std::ptrdiff_t>(before), S().stagingRoots.end());
        if (!error.empty()) {
            ObjectBuilder::Discard(roots);
            roots.clear();
            return false;
        }
        return true;
    }
    std::ifstream in(entry.path);
    if (!in) {
        error = entry.path + ": cannot be read";
        return false;
    }
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        error = entry.path + ": not valid JSON";
        return false;
    }
    SceneManager::SetCreationSpace(ObjectSpace::Staging);
    bool ok = ObjectBuilder::Build(doc, entry.path, ObjectSpace::Staging, roots, error);
    SceneManager::SetCreationSpace(ObjectSpace::Scene);
    return ok;
}

}  // namespace

// A later request replaces an earlier one, so only the last scene asked for is loaded.
void SceneManager::LoadScene(int buildIndex) { S().pendingIndex = buildIndex; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->_progress = 0.1f;
    S().pendingAsync.push_back({op, buildIndex, Time::frameCount()});
    return op;
}

Scene SceneManager::GetActiveScene() { return S().active; }

int SceneManager::sceneCountInBuildSettings() {
    ScanBuild();
    // The highest index plus one, not the number of entries: scenes 0, 1 and 4 give 5, so an index
    // below the result may still have no scene.
    return S().build.empty() ? 0 : S().build.rbegin()->first + 1;
}

Event<Scene>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    // Scanning first lets the registered scene replace a file with the same index.
    ScanBuild();
    S().build[buildIndex] = {std::move(name), "", std::move(build)};
}

void SceneManager::RegisterSceneFile(int buildIndex, const std::string& path) {
    ScanBuild();
    S().build[buildIndex] = {std::filesystem::path(path).stem().string(), path, nullptr};
}

// The order of steps matters: build, tell the systems, save, destroy the old roots, set the active
// scene, move the new roots in, then notify. Everything before the first notification can fail
// without touching the loaded scene.
bool SceneManager::LoadSceneNow(int buildIndex, std::string* errorOut) {
    ScanBuild();
    SceneState& s = S();
    std::string error;
    std::vector<GameObject*> roots;
    auto it = s.build.find(buildIndex);
    if (it == s.build.end()) {
        // Scene files may have appeared since the last look.
        s.scanned = false;
        ScanBuild();
        it = s.build.find(buildIndex);
    }
    if (it == s.build.end()) {
        error = "Scene " + std::to_string(buildIndex) + " is not in the build";
    } else {
        BuildInto(it->second, roots, error);
    }
    if (!error.empty()) {
        Debug::LogError("Cannot load scene: " + error);
        if (errorOut) *errorOut = error;
        return false;
    }
    Engine* engine = Engine::current();
    if (engine)
        for (auto& sys : engine->systems()) sys->BeforeSceneUnload();
    // Progress is written around level changes; make it durable before the switch.
    PlayerPrefs::Save();
    // The old scene goes first, with its OnDisable and OnDestroy.
    std::vector<GameObject*> old = s.sceneRoots;
    for (GameObject* go : old)
        if (Ref<GameObject>(go)) ObjectRegistry::DestroyNow(go);
    // Set before the new roots move in, so code run by that move already sees the new scene and a
    // level time of zero.
    s.active = {buildIndex, it->second.name, it->second.path};
    Time::state().levelLoadTime = Time::state().time;
    for (GameObject* go : roots)
        if (Ref<GameObject>(go)) go->SetSpace(ObjectSpace::Scene);
    if (engine)
        for (auto& sys : engine->systems()) sys->AfterSceneLoad();
    s.loaded.Invoke(s.active);
    return true;
}

// Asynchronous loads run before the plain request, so when both are due the scene from LoadScene
// is the one that remains.
void SceneManager::ProcessPendingLoad() {
    SceneState& s = S();
    int frame = Time::frameCount();
    // An asynchronous load finishes on a later frame than the one that asked for it.
    for (size_t i = 0; i < s.pendingAsync.size();) {
        PendingAsync p = s.pendingAsync[i];
        // The curtain gets a frame at 90 % before the new scene comes in.
        if (frame - p.requestedFrame < 2) {
            p.op->_progress = 0.9f;
            ++i;
            continue;
        }
        // The entry is copied and removed before loading, because callbacks during the load may
        // call LoadSceneAsync and grow this vector.
        s.pendingAsync.erase(s.pendingAsync.begin() + static_cast<std::ptrdiff_t>(i));
        LoadSceneNow(p.index);
        p.op->_done = true;
        p.op->completed.Invoke();
    }
    if (s.pendingIndex >= 0) {
        int index = s.pendingIndex;
        // Cleared first, so a LoadScene made while this one loads is kept for the next call.
        s.pendingIndex = -1;
        LoadSceneNow(index);
    }
}

void SceneManager::DestroyEverything() {
    SceneState& s = S();
    for (auto* list : {&s.sceneRoots, &s.survivingRoots, &s.stagingRoots, &s.templateRoots}) {
        std::vector<GameObject*> copy = *list;
        for (GameObject* go : copy)
            if (Ref<GameObject>(go)) ObjectRegistry::DestroyNow(go);
    }
}

// Forgets the root pointers without destroying the objects, so DestroyEverything has to come
// first.
void SceneManager::Reset() {
    SceneState& s = S();
    s.sceneRoots.clear();
    s.survivingRoots.clear();
    s.templateRoots.clear();
    s.stagingRoots.clear();
    s.build.clear();
    s.scanned = false;
    s.active = {};
    s.pendingIndex = -1;
    s.pendingAsync.clear();
    s.loaded.Clear();
    s.creationSpace = ObjectSpace::Scene;
}

void SceneManager::AddRoot(GameObject* go) {
    auto& roots = RootsOf(go->space());
    if (std::find(roots.begin(), roots.end(), go) == roots.end()) roots.push_back(go);
}

void SceneManager::RemoveRoot(GameObject* go) {
    // Searches all the lists instead of trusting go->space(), so a root is found wherever it was
    // filed.
    for (auto* list : {&S().sceneRoots, &S().survivingRoots, &S().templateRoots, &S().stagingRoots}) {
        auto it = std::find(list->begin(), list->end(), go);
        if (it != list->end()) {
            list->erase(it);
            return;
        }
    }
}

int SceneManager::RootIndex(const GameObject* go) {
    auto& roots = RootsOf(go->space());
    auto it = std::find(roots.begin(), roots.end(), go);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

// Moves a root among those of its own space. The index counts after removal: in [A, B, C], moving
// A to 2 gives [B, C, A], and 9 is clamped to the same place. An object that is not a root is left
// alone.
void SceneManager::SetRootIndex(GameObject* go, int index) {
    auto& roots = RootsOf(go->space());
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it == roots.end()) return;
    roots.erase(it);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, go);
}

void SceneManager::ForEachRoot(const std::function<bool(GameObject*)>& visit) {
    for (auto* list : {&S().sceneRoots, &S().survivingRoots}) {
        // Indexed with the size read afresh each round, because `visit` may add roots and so
        // invalidate iterators; roots added to the end are visited too.
        for (size_t i = 0; i < list->size(); ++i)
            if (!visit((*list)[i])) return;
    }
}

std::vector<GameObject*> SceneManager::rootsOf(ObjectSpace space) { return RootsOf(space); }

ObjectSpace SceneManager::creationSpace() { return S().creationSpace; }

void SceneManager::SetCreationSpace(ObjectSpace space) {
    S().creationSpace = space;
}

}  // namespace engine
