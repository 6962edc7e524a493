#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"

namespace engine {

class GameObject;

// Assets and templates by name, from the asset folder. Loaded once and kept for the run.
//   data assets: assets/resources/<name>.json  ({"type": "GameSettings", ...fields})
//   templates:   assets/templates/<name>.json  (same shape as a scene file)
//   other kinds: assets/resources/<name>.<ext> through a registered loader (audio, textures)
class Resources {
public:
    template <class T>
    static T* Load(std::string_view name) {
        return dynamic_cast<T*>(LoadByType(name, typeid(T)));
    }
    // Every asset of the type in a folder (names sorted).
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Object* o : LoadAllByType(folder, typeid(T)))
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }

    static Object* LoadByType(std::string_view name, const std::type_info& type);
    static std::vector<Object*> LoadAllByType(std::string_view folder, const std::type_info& type);
    // A template by name (null and one log line when it cannot be loaded).
    static GameObject* LoadTemplate(std::string_view name);
    // The same without the log line: the fault goes to `error`, for loaders that report it
    // as part of their own (a scene placing a template that places another).
    static GameObject* LoadTemplate(std::string_view name, std::string& error);
    // A new empty template built in code.
    static GameObject* CreateTemplate(std::string name);
    // Makes a code-made asset loadable by name.
    static void Add(std::string name, Object* asset);
    // Keeps a code-made asset for the run without making it loadable; it is freed with the engine.
    static void Adopt(Object* asset);

    using Loader = std::function<Object*(const std::string& path, std::string& error)>;
    // Teaches Resources to load files with these extensions as `type`.
    static void RegisterLoader(const std::type_info& type, std::vector<std::string> extensions, Loader loader);
    using Builtin = std::function<Object*()>;
    // An asset of `type` made by code under `name`, for when no file of that name exists (the
    // primitive meshes). `make` may return the same object every time; Resources does not own it.
    static void RegisterBuiltin(const std::type_info& type, std::string name, Builtin make);
    // An extra folder searched after the asset folder (generated assets).
    static void AddSearchPath(std::string folder);
    // The asset folder (scenes, templates, resources).
    static const std::string& assetRoot();
    static void SetAssetRoot(std::string root);

    static void Forget(Object* asset);
    static void Reset();
};

}  // namespace engine
