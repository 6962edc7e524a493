#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace engine {

class GameObject;
enum class ObjectSpace;

struct Scene {
    int buildIndex = -1;
    std::string name;
    std::string path;  // scene file, empty for scenes built in code
    bool IsValid() const { return buildIndex >= 0; }
};

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : _progress; }
    // Raised once when the load has finished.
    Event<> completed;

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0.0f;
};

// Scenes by build number: 0 is the menu, 1..15 the levels. Loads replace the loaded scene at
// the end of the frame; objects kept with DontDestroyOnLoad survive.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    // Loads over the following frames; isDone turns true when the new scene is in.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // Raised after a scene has loaded (its objects awake).
    static Event<Scene>& sceneLoaded();

    // Adds or replaces a scene built by code (tests, tools).
    static void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    // Adds or replaces a scene read from a scene file outside the asset folder (showcases).
    static void RegisterSceneFile(int buildIndex, const std::string& path);
    // Loads now, replacing the loaded scene; false (and one log line) when it cannot be built,
    // in which case the loaded scene stays.
    static bool LoadSceneNow(int buildIndex, std::string* error = nullptr);

    // ---- engine side ----
    static void ProcessPendingLoad();
    static void DestroyEverything();
    static void Reset();
    static void AddRoot(GameObject* go);
    static void RemoveRoot(GameObject* go);
    static int RootIndex(const GameObject* go);
    static void SetRootIndex(GameObject* go, int index);
    // Roots of the loaded scene, then the surviving ones; `visit` returns false to stop.
    static void ForEachRoot(const std::function<bool(GameObject*)>& visit);
    static std::vector<GameObject*> rootsOf(ObjectSpace space);
    // Where new objects go: the loaded scene, or the staging area while a loader builds.
    static ObjectSpace creationSpace();
    static void SetCreationSpace(ObjectSpace space);
};

}  // namespace engine
