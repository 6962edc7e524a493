/*
 * Stores a material's own property values by integer id and falls back on the named shader's
 * defaults for colours and floats. The shader is looked up by name at each query, so a changed
 * name takes effect at once. Setters and the copy raise _version so that a reader can notice the
 * change.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(Material);

namespace {
// The ids are resolved once during static initialisation, so PropertyToID has to work before main
// starts.
const int kBaseColor = Shader::PropertyToID("_BaseColor");
const int kColor = Shader::PropertyToID("_Color");
const int kBaseMap = Shader::PropertyToID("_BaseMap");
const int kMainTex = Shader::PropertyToID("_MainTex");
}  // namespace

void Material::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("shader", _shader)("renderQueue", renderQueue)("colors", _colors)("floats", _floats)("textures", _textures);
    v("mainTextureScale", mainTextureScale)("mainTextureOffset", mainTextureOffset);
}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}

// The shader's choice comes first, where a negative id means it names none, then whichever common
// name this material already stores. With neither stored, _BaseColor is the answer, so SetColor on
// an empty material creates that entry.
int Material::mainColorId() const {
    if (const ShaderInfo* s = Shader::Find(_shader); s && s->mainColor >= 0) return s->mainColor;
    if (_colors.Find(kBaseColor)) return kBaseColor;
    if (_colors.Find(kColor)) return kColor;
    return kBaseColor;
}

int Material::mainTextureId() const {
    if (const ShaderInfo* s = Shader::Find(_shader); s && s->mainTexture >= 0) return s->mainTexture;
    if (_textures.Find(kBaseMap)) return kBaseMap;
    if (_textures.Find(kMainTex)) return kMainTex;
    return kBaseMap;
}

Color Material::color() const { return GetColor(mainColorId()); }
void Material::SetColor(Color c) { SetColor(mainColorId(), c); }
Texture2D* Material::mainTexture() const { return GetTexture(mainTextureId()); }
void Material::SetMainTexture(Texture2D* texture) { SetTexture(mainTextureId(), texture); }

// True for a value set here or a property the shader declares, so it can be true while GetTexture
// still returns null.
bool Material::HasProperty(int id) const {
    if (_colors.Find(id) || _floats.Find(id) || _textures.Find(id)) return true;
    const ShaderInfo* s = Shader::Find(_shader);
    if (!s) return false;
    return s->colors.Find(id) || s->floats.Find(id) ||
           std::find(s->textures.begin(), s->textures.end(), id) != s->textures.end();
}

Color Material::GetColor(int id) const {
    if (const Color* c = _colors.Find(id)) return *c;
    if (const ShaderInfo* s = Shader::Find(_shader))
        if (const Color* c = s->colors.Find(id)) return *c;
    return Color::clear();
}

void Material::SetColor(int id, Color c) {
    _colors.Set(id, c);
    ++_version;
}

float Material::GetFloat(int id) const {
    if (const float* f = _floats.Find(id)) return *f;
    if (const ShaderInfo* s = Shader::Find(_shader))
        if (const float* f = s->floats.Find(id)) return *f;
    return 0.0f;
}

void Material::SetFloat(int id, float f) {
    _floats.Set(id, f);
    ++_version;
}

// No shader fallback here: the shader lists texture ids without default values.
Texture2D* Material::GetTexture(int id) const {
    const Ref<Texture2D>* t = _textures.Find(id);
    return t ? t->get() : nullptr;
}

void Material::SetTexture(int id, Texture2D* t) {
    _textures.Set(id, Ref<Texture2D>(t));
    ++_version;
}

// The name stays as it was. Textures are copied as references, so both materials share the same
// texture objects. The version counts on from this material's own number and is not taken from the
// other.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    _shader = other._shader;
    _colors = other._colors;
    _floats = other._floats;
    _textures = other._textures;
    renderQueue = other.renderQueue;
    mainTextureScale = other.mainTextureScale;
    mainTextureOffset = other.mainTextureOffset;
    ++_version;
}

// The new material is handed to Resources, so callers must not delete the pointer they get.
Material* Material::Create(std::string shader, std::string name) {
    auto* m = new Material();
    m->_shader = std::move(shader);
    m->SetName(std::move(name));
    Resources::Adopt(m);
    return m;
}

// Later property changes on the instance leave the source alone, as the property lists are its
// own.
Material* Material::CreateInstance(const Material& source) {
    Material* m = Create(source._shader, source.name() + " (Instance)");
    m->CopyPropertiesFromMaterial(source);
    return m;
}

}  // namespace engine
