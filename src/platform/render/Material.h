#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderFields.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace engine {

// How a surface is drawn: a shader by name and named colour, float and texture properties.
// Asset file: {"type": "Material", "shader": "Outline", "colors": {"_BaseColor": [1, 0, 0, 1]},
//              "floats": {"_Thickness": 0}, "textures": {"_BaseMap": "Bricks"},
//              "mainTextureScale": [4, 1]}
class Material : public Asset {
public:
    int renderQueue = 2000;                     // draw order: 2000 opaque, 3000 transparent
    Vector2 mainTextureScale{1.0f, 1.0f};       // repeats of the main texture across the mesh's uv
    Vector2 mainTextureOffset{0.0f, 0.0f};      // shift of the main texture, in repeats

    void Fields(FieldVisitor& v) override;

    const std::string& shader() const { return _shader; }
    void SetShader(std::string shader);

    // The main colour (the shader's, else _BaseColor, else _Color).
    Color color() const;
    void SetColor(Color c);
    // The main texture (_BaseMap or _MainTex).
    Texture2D* mainTexture() const;
    void SetMainTexture(Texture2D* texture);

    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;
    // Missing colours read transparent black, missing floats 0, missing textures null.
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, Color c);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float f) { SetFloat(Shader::PropertyToID(name), f); }
    void SetFloat(int id, float f);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int i) { SetFloat(name, static_cast<float>(i)); }
    Texture2D* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture2D* GetTexture(int id) const;
    void SetTexture(std::string_view name, Texture2D* t) { SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, Texture2D* t);
    // Takes the shader and every property of another material.
    void CopyPropertiesFromMaterial(const Material& other);
    // Bumped on every change, for the renderer.
    uint32_t version() const { return _version; }

    // A new material freed with the engine.
    static Material* Create(std::string shader = Shader::kDefault, std::string name = "");
    // A copy of `source` named "<source> (Instance)".
    static Material* CreateInstance(const Material& source);

private:
    int mainColorId() const;
    int mainTextureId() const;

    std::string _shader = Shader::kDefault;
    PropertyList<Color> _colors;
    PropertyList<float> _floats;
    PropertyList<Ref<Texture2D>> _textures;
    uint32_t _version = 1;
};

}  // namespace engine
