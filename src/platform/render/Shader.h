#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderFields.h"

namespace engine {

// What a shader declares: its properties with their defaults. The renderer draws by name;
// materials use this to answer HasProperty and to give defaults.
struct ShaderInfo {
    std::string name;
    PropertyList<Color> colors;
    PropertyList<float> floats;
    std::vector<int> textures;
    int mainColor = -1;    // the property color() reads (-1: _BaseColor or _Color, whichever is set)
    int mainTexture = -1;  // the property mainTexture reads
};

// Shader property names and the known shaders.
class Shader {
public:
    // A stable number for a property name ("_Thickness"), the same for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // A known shader, or null. Built in: "Lit", "Unlit", "Outline", "Standard", "Unlit/Color",
    // "Skybox", "Particles", "UI".
    static const ShaderInfo* Find(std::string_view name);
    // Adds or replaces a shader description.
    static void Register(ShaderInfo info);
    // The shader new materials get.
    static constexpr const char* kDefault = "Lit";
};

}  // namespace engine
