#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

using namespace gl;

namespace {

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform float uOutline;
uniform vec4 uUvTransform;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize((uNormalMatrix * vec4(aNormal, 0.0)).xyz);
    world.xyz += n * uOutline;
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(
uniform sampler2D uMainTex;
uniform vec4 uBaseColor;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

float FogFactor(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);
    if (uFogMode == 3) { float k = uFogParams.x * d; return clamp(exp(-k * k), 0.0, 1.0); }
    return 1.0;
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * uBaseColor;
    vec3 color = albedo.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 l;
            float attenuation = 1.0;
            if (uLightPos[i].w < 0.5) {
                l = -uLightDir[i].xyz;
            } else {
                vec3 d = uLightPos[i].xyz - vWorldPos;
                float dist = length(d);
                l = d / max(dist, 1e-4);
                float x = dist / max(uLightColor[i].w, 1e-4);
                float window = clamp(1.0 - x * x, 0.0, 1.0);
                attenuation = window * window / (1.0 + 4.0 * x * x);
                if (uLightPos[i].w > 1.5) {
                    float c = dot(-l, uLightDir[i].xyz);
                    attenuation *= smoothstep(uLightSpot[i].x, uLightSpot[i].y, c);
                }
            }
            light += uLightColor[i].rgb * max(dot(n, l), 0.0) * attenuation;
        }
        color = albedo.rgb * light;
    }
    color = mix(uFogColor, color, FogFactor(length(vWorldPos - uCameraPos)));
    fragColor = vec4(color, albedo.a);
}
)";

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uBottom, sqrt(-y));
    fragColor = vec4(c, 1.0);
}
)";

Matrix4x4 FromColumns(Vector3 x, Vector3 y, Vector3 z, Vector3 t) {
    Matrix4x4 m;
    const Vector3 cols[4] = {x, y, z, t};
    for (int c = 0; c < 4; ++c) {
        m(0, c) = cols[c].x;
        m(1, c) = cols[c].y;
        m(2, c) = cols[c].z;
        m(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return m;
}

}  // namespace

GlCameraView GlCameraView::Make(Vector3 position, Quaternion rotation, float fieldOfView, float aspect,
                                float nearPlane, float farPlane) {
    GlCameraView v;
    v.position = position;
    // The engine's cameras look along +z; GL's view space looks down -z.
    Matrix4x4 flip;
    flip(2, 2) = -1.0f;
    v.view = flip * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
    v.projection = Matrix4x4::Perspective(fieldOfView, aspect, nearPlane, farPlane);
    return v;
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
}

bool GlRenderer::Init(std::string& error) {
    if (!_lit.Build(kLitVertex, kLitFragment, error)) {
        error = "lit shader: " + error;
        return false;
    }
    if (!_sky.Build(kSkyVertex, kSkyFragment, error)) {
        error = "sky shader: " + error;
        return false;
    }
    if (!_ui.Init(error)) return false;
    _cube.Upload(MeshData::Cube());
    _quad.Upload(MeshData::Quad());
    const uint8_t white[4] = {255, 255, 255, 255};
    _white.Upload(1, 1, white, false);
    glGenVertexArrays(1, &_skyVao);
    return true;
}

void GlRenderer::BeginFrame(int width, int height, Color clear) {
    _width = width;
    _height = height;
    _meshDraws = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::BeginCamera(const GlCameraView& view, const GlEnvironment& environment,
                             const std::vector<GlLight>& lights) {
    _view = view;
    _environment = environment;
    _lights = lights;
    _viewProjection = view.projection * view.view;
    const int x = static_cast<int>(std::lround(view.viewportX * _width));
    const int y = static_cast<int>(std::lround(view.viewportY * _height));
    const int w = std::max(1, static_cast<int>(std::lround(view.viewportW * _width)));
    const int h = std::max(1, static_cast<int>(std::lround(view.viewportH * _height)));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const bool skyDrawn = view.clear == GlCameraView::Clear::Sky && environment.sky;
    switch (view.clear) {
        case GlCameraView::Clear::Sky:
        case GlCameraView::Clear::Color:
            glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case GlCameraView::Clear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case GlCameraView::Clear::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    if (skyDrawn) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        _sky.Use();
        _sky.Set("uInverseViewProjection", _viewProjection.inverse());
        _sky.Set("uCameraPos", view.position);
        _sky.Set("uTop", Vector3(environment.skyTop.r, environment.skyTop.g, environment.skyTop.b));
        _sky.Set("uHorizon", Vector3(environment.skyHorizon.r, environment.skyHorizon.g, environment.skyHorizon.b));
        _sky.Set("uBottom", Vector3(environment.skyBottom.r, environment.skyBottom.g, environment.skyBottom.b));
        glBindVertexArray(_skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    _lit.Use();
    SetLights();
}

void GlRenderer::SetLights() {
    float pos[4 * kMaxLights] = {}, dir[4 * kMaxLights] = {}, col[4 * kMaxLights] = {}, spot[4 * kMaxLights] = {};
    const int count = std::min(static_cast<int>(_lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        const GlLight& l = _lights[static_cast<size_t>(i)];
        const Vector3 d = l.direction.sqrMagnitude() > 0 ? l.direction.normalized() : Vector3(0, -1, 0);
        pos[i * 4 + 0] = l.position.x;
        pos[i * 4 + 1] = l.position.y;
        pos[i * 4 + 2] = l.position.z;
        pos[i * 4 + 3] = static_cast<float>(static_cast<int>(l.type));
        dir[i * 4 + 0] = d.x;
        dir[i * 4 + 1] = d.y;
        dir[i * 4 + 2] = d.z;
        col[i * 4 + 0] = l.color.r * l.intensity;
        col[i * 4 + 1] = l.color.g * l.intensity;
        col[i * 4 + 2] = l.color.b * l.intensity;
        col[i * 4 + 3] = l.range;
        const float outer = std::cos(Mathf::Deg2Rad * std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
        spot[i * 4 + 0] = outer;
        spot[i * 4 + 1] = outer + (1.0f - outer) * 0.25f;  // soft edge over the outer quarter
    }
    glUniform4fv(_lit.Uniform("uLightPos"), kMaxLights, pos);
    glUniform4fv(_lit.Uniform("uLightDir"), kMaxLights, dir);
    glUniform4fv(_lit.Uniform("uLightColor"), kMaxLights, col);
    glUniform4fv(_lit.Uniform("uLightSpot"), kMaxLights, spot);
    _lit.Set("uLightCount", count);
    const GlEnvironment& e = _environment;
    _lit.Set("uAmbient", Vector3(e.ambient.r, e.ambient.g, e.ambient.b));
    _lit.Set("uCameraPos", _view.position);
    _lit.Set("uFogMode", e.fog ? static_cast<int>(e.fogMode) : 0);
    _lit.Set("uFogColor", Vector3(e.fogColor.r, e.fogColor.g, e.fogColor.b));
    _lit.Set("uFogParams", Vector3(e.fogDensity, e.fogStart, e.fogEnd));
    _lit.Set("uViewProjection", _viewProjection);
    _lit.Set("uMainTex", 0);
}

void GlRenderer::SetCommon(GlProgram& p, const Matrix4x4& model) {
    p.Set("uModel", model);
    p.Set("uNormalMatrix", model.inverse().transpose());
}

void GlRenderer::DrawMesh(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& m) {
    _lit.Use();
    SetCommon(_lit, model);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    if (m.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // The outline: back faces pushed out along the normals, in one flat colour.
    if (m.thickness > 0.0f) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        _white.Bind(0);
        _lit.Set("uBaseColor", m.outlineColor);
        _lit.Set("uUnlit", 1);
        _lit.Set("uOutline", m.thickness);
        _lit.Set("uUvTransform", Color(1, 1, 0, 0));
        mesh.Draw();
        ++_meshDraws;
    }
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    (m.mainTexture ? m.mainTexture : &_white)->Bind(0);
    _lit.Set("uBaseColor", m.baseColor);
    _lit.Set("uUnlit", m.unlit ? 1 : 0);
    _lit.Set("uOutline", 0.0f);
    _lit.Set("uUvTransform", Color(m.tiling.x, m.tiling.y, m.offset.x, m.offset.y));
    mesh.Draw();
    ++_meshDraws;
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawText(const TextLayoutResult& text, const Matrix4x4& model, Color tint) {
    // Glyphs of one atlas go in one mesh; labels are short, so it is rebuilt every draw.
    std::vector<const FontAtlas*> atlases;
    for (const GlyphQuad& q : text.quads)
        if (std::find(atlases.begin(), atlases.end(), q.atlas) == atlases.end()) atlases.push_back(q.atlas);
    GlMesh& mesh = _textMesh;
    for (const FontAtlas* atlas : atlases) {
        MeshData data;
        for (const GlyphQuad& q : text.quads) {
            if (q.atlas != atlas) continue;
            const uint32_t base = static_cast<uint32_t>(data.positions.size());
            data.positions.insert(data.positions.end(), {{q.x0, q.y0, 0}, {q.x0, q.y1, 0}, {q.x1, q.y1, 0}, {q.x1, q.y0, 0}});
            data.normals.insert(data.normals.end(), 4, Vector3(0, 0, -1));
            data.uvs.insert(data.uvs.end(), {{q.u0, q.v1}, {q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) data.indices.push_back(base + i);
        }
        // Glyph colours are per label in practice: the first glyph's colour tints the mesh.
        Color c = tint;
        for (const GlyphQuad& q : text.quads)
            if (q.atlas == atlas) {
                c = Color(q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a);
                break;
            }
        mesh.Upload(data);
        GlMaterial m;
        m.baseColor = c;
        m.mainTexture = &_ui.MipmappedFontTexture(*atlas);
        m.unlit = true;
        m.transparent = true;
        m.doubleSided = true;
        DrawMesh(mesh, model, m);
    }
}

void GlRenderer::DrawBillboard(Vector3 position, float size, Color color, const GlTexture* texture) {
    // Camera axes from the view matrix (its rows are the camera's axes in GL's view space).
    const Matrix4x4& v = _view.view;
    const Vector3 right(v(0, 0), v(0, 1), v(0, 2));
    const Vector3 up(v(1, 0), v(1, 1), v(1, 2));
    const Vector3 forward(-v(2, 0), -v(2, 1), -v(2, 2));
    GlMaterial m;
    m.baseColor = color;
    m.mainTexture = texture;
    m.unlit = true;
    m.transparent = true;
    m.doubleSided = true;
    DrawMesh(_quad, FromColumns(right * size, up * size, forward, position), m);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (_width <= 0 || _height <= 0) return false;
    width = _width;
    height = _height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
