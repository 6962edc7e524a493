#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace engine {

// Engine side: turns scene and template files into objects, and copies object hierarchies.
class ObjectBuilder {
public:
    // Levels an object hierarchy may have, templates included; deeper files are refused.
    static constexpr int kMaxDepth = 100;

    // Builds every object of a scene or template document into `space`. On failure nothing is
    // left behind and `error` names the file and the entry.
    static bool Build(const Json& document, const std::string& file, ObjectSpace space,
                      std::vector<GameObject*>& roots, std::string& error);
    // Copies a hierarchy into `space` without waking it; `map` receives original -> copy.
    static GameObject* Clone(const GameObject* original, ObjectSpace space,
                             std::unordered_map<const Object*, Object*>& map);
    // Frees objects that never woke (a failed build).
    static void Discard(const std::vector<GameObject*>& roots);
    // A JSON dump of an object and its children, with every field.
    static Json Dump(const GameObject* object);
};

}  // namespace engine
