#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneManager.h"

namespace test {

// The shipped asset folder.
inline std::string ShippedAssets() { return std::string(DEADLINE_TEST_DIR) + "/../assets"; }

// Builds the objects of the scene file at `path` into the scene being loaded; throws on a file
// that does not load, so the test sees the loader's message.
inline void BuildSceneFile(const std::string& path) {
    std::ifstream in(path);
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error(path + ": not valid JSON");
    std::vector<engine::GameObject*> roots;
    std::string error;
    if (!engine::ObjectBuilder::Build(doc, path, engine::ObjectSpace::Staging, roots, error))
        throw std::runtime_error(error);
}

// Makes scene `index` the test scene file `file` (a path under tests/).
inline void UseTestScene(int index, const std::string& file) {
    std::string path = std::string(DEADLINE_TEST_DIR) + "/" + file;
    engine::SceneManager::RegisterScene(index, file, [path] { BuildSceneFile(path); });
}

// Makes scene `index` the shipped scene file `file` (under assets/scenes), also where the
// test fixture put a scene of its own (scene 0 is an empty one in every test).
inline void UseShippedScene(int index, const std::string& file) {
    std::string path = ShippedAssets() + "/scenes/" + file;
    engine::SceneManager::RegisterScene(index, file, [path] { BuildSceneFile(path); });
}

}  // namespace test
