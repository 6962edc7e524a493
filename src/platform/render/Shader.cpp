/*
 * Holds two tables for the whole run: property names with their numbers, and shader descriptions
 * by name. PropertyToID hands out a number the first time it sees a name, and Make uses it to turn
 * a readable declaration into a ShaderInfo keyed by numbers. The built-in shaders are added on the
 * first call to Find or Register, whichever comes first, and later registrations go into the same
 * map.
 */
#include "platform/render/Shader.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// The two members mirror each other: ids[names[i]] is i. Entries are never removed, so a number
// stays valid once given.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    // PropertyName returns references into this container, and they must survive later additions;
    // a vector would move its strings when it grows.
    std::deque<std::string> names;  // stable addresses
};

// Created on first use, so it is ready even for calls made while other files' static objects are
// being initialised.
PropertyNames& Names() {
    static PropertyNames n;
    return n;
}

ShaderInfo Make(std::string name, std::initializer_list<std::pair<const char*, Color>> colors,
                std::initializer_list<std::pair<const char*, float>> floats, std::initializer_list<const char*> textures,
                const char* mainColor, const char* mainTexture) {
    ShaderInfo s;
    s.name = std::move(name);
    for (auto& [n, c] : colors) s.colors.Set(Shader::PropertyToID(n), c);
    for (auto& [n, f] : floats) s.floats.Set(Shader::PropertyToID(n), f);
    for (const char* t : textures) s.textures.push_back(Shader::PropertyToID(t));
    // A null name becomes -1, as with the texture of "Unlit/Color", which declares none.
    s.mainColor = mainColor ? Shader::PropertyToID(mainColor) : -1;
    s.mainTexture = mainTexture ? Shader::PropertyToID(mainTexture) : -1;
    return s;
}

std::unordered_map<std::string, ShaderInfo>& Shaders() {
    // The table is filled inside its own initialiser, so nothing called from here, Make included,
    // may call Find or Register: that would re-enter Shaders() before it is complete.
    static std::unordered_map<std::string, ShaderInfo> shaders = [] {
        std::unordered_map<std::string, ShaderInfo> m;
        auto add = [&](ShaderInfo s) { m[s.name] = std::move(s); };
        const Color white = Color::white();
        add(Make("Lit", {{"_BaseColor", white}, {"_EmissionColor", Color::black()}},
                 {{"_Smoothness", 0.5f}, {"_Metallic", 0.0f}}, {"_BaseMap", "_EmissionMap"}, "_BaseColor", "_BaseMap"));
        add(Make("Unlit", {{"_BaseColor", white}}, {}, {"_BaseMap"}, "_BaseColor", "_BaseMap"));
        // Lit with an outline drawn around the silhouette; _Thickness 0 draws none.
        add(Make("Outline", {{"_BaseColor", white}, {"_OutlineColor", white}, {"_EmissionColor", Color::black()}},
                 {{"_Thickness", 0.0f}, {"_Smoothness", 0.5f}, {"_Metallic", 0.0f}}, {"_BaseMap"}, "_BaseColor",
                 "_BaseMap"));
        add(Make("Standard", {{"_Color", white}, {"_EmissionColor", Color::black()}},
                 {{"_Glossiness", 0.5f}, {"_Metallic", 0.0f}}, {"_MainTex"}, "_Color", "_MainTex"));
        add(Make("Unlit/Color", {{"_Color", white}}, {}, {}, "_Color", nullptr));
        add(Make("Skybox", {{"_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f)}}, {{"_Exposure", 1.0f}, {"_Rotation", 0.0f}},
                 {"_Tex"}, "_Tint", "_Tex"));
        add(Make("Particles", {{"_BaseColor", white}}, {}, {"_BaseMap"}, "_BaseColor", "_BaseMap"));
        add(Make("UI", {{"_Color", white}}, {}, {"_MainTex"}, "_Color", "_MainTex"));
        return m;
    }();
    return shaders;
}

}  // namespace

namespace detail {
int ShaderPropertyId(const std::string& name) { return Shader::PropertyToID(name); }
const std::string& ShaderPropertyName(int id) { return Shader::PropertyName(id); }
}  // namespace detail

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    std::string key(name);
    auto it = n.ids.find(key);
    if (it != n.ids.end()) return it->second;
    // The size before the insertion is the index the name is about to get: the first name is 0,
    // the next 1.
    int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const PropertyNames& n = Names();
    // A number that was never given out, including the -1 of a missing main property, yields an
    // empty string.
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<size_t>(id)] : none;
}

const ShaderInfo* Shader::Find(std::string_view name) {
    auto& shaders = Shaders();
    auto it = shaders.find(std::string(name));
    return it == shaders.end() ? nullptr : &it->second;
}

void Shader::Register(ShaderInfo info) {
    std::string name = info.name;
    // Replacing assigns into the existing map entry, so a pointer from an earlier Find stays valid
    // and sees the new description.
    Shaders()[name] = std::move(info);
}

}  // namespace engine
