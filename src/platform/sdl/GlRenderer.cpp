/*
 * Draws 3D views through OpenGL: meshes, a gradient sky, text and billboards. BeginFrame comes
 * first, then BeginCamera for each view, which stores the matrices, lights and frustum that the
 * draws after it read. DrawMesh culls by world box, picks lights and asks Lit for a shader
 * variant, which is built on first use and kept; text and billboards go through DrawMesh too. A
 * serial number for each camera tells Prepare when a variant's per-camera uniforms are stale.
 */
#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlFunctions.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

using namespace gl;

namespace {

// Shared by the lit variants. The outline offset is added after the model transform, so its
// thickness is in world units whatever the model's scale. The position is invariant because added
// light passes run other programs and test depth with GL_EQUAL: a difference in the last bit would
// drop pixels.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uNormalMatrix;
uniform float uOutline;
uniform vec4 uUvTransform;
// The draw's colour: passed on flat, so that the fragment stage's uniforms stay the same from
// one draw to the next wherever the lights do (a software rasterizer stores the fragment
// stage's whole state again, about 30 KB, for every draw where any of it changed).
uniform vec4 uBaseColor;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize((uNormalMatrix * vec4(aNormal, 0.0)).xyz);
    world.xyz += n * uOutline;
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = uBaseColor;
    gl_Position = uViewProjection * world;
}
)";

// Built with LIGHTS (0 to kMaxLights), SPOTS (how many of them, the last ones, are spot lights),
// UNLIT, ADDITIVE (only these lights, to add to an earlier pass), TEXTURED and FOG_MODE
// defined: under a software rasterizer a uniform light count or uniform switches cost far more
// than variants (measured), so each variant does only what its draws need.
constexpr const char* kLitFragment = R"(
uniform sampler2D uMainTex;
uniform vec3 uAmbient;
#if LIGHTS > 0
uniform vec4 uLightPos[LIGHTS];    // xyz: position, or the way back to a directional light; w: 1, or 0 for directional
uniform vec4 uLightDir[LIGHTS];    // the way a spot light shines
uniform vec4 uLightColor[LIGHTS];  // rgb: colour times intensity; w: 1 / range squared (0: no fall-off)
uniform vec4 uLightSpot[LIGHTS];   // the cone: its cosine times x plus y, clamped, is eased into 0..1
#endif
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
out vec4 fragColor;

#if LIGHTS > 0
// What light i adds at this fragment; called with constant indices, so the uniforms are read
// directly rather than gathered. Fragments the light cannot reach (out of range, facing away,
// outside the cone) leave early: where a whole block of them does, the rest is skipped.
vec3 Light(int i, vec3 n) {
    vec3 d = uLightPos[i].xyz - vWorldPos * uLightPos[i].w;
    float dist2 = max(dot(d, d), 1e-8);
    float x2 = dist2 * uLightColor[i].w;
    float facing = dot(n, d);
    if (x2 >= 1.0 || facing <= 0.0) return vec3(0.0);
    float inverseDist = inversesqrt(dist2);
    float window = 1.0 - x2;
    float attenuation = window * window / (1.0 + 4.0 * x2);
    if (i >= LIGHTS - SPOTS) {
        float cone = clamp(dot(d, -uLightDir[i].xyz) * inverseDist * uLightSpot[i].x + uLightSpot[i].y, 0.0, 1.0);
        if (cone <= 0.0) return vec3(0.0);
        attenuation *= cone * cone * (3.0 - 2.0 * cone);
    }
    return uLightColor[i].rgb * (facing * inverseDist * attenuation);
}
#endif

void main() {
#if TEXTURED
    vec4 albedo = texture(uMainTex, vUv) * vColor;
#else
    vec4 albedo = vColor;  // most surfaces: a filtered fetch costs as much as a light
#endif
    vec3 color = albedo.rgb;
#if !UNLIT
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
#if ADDITIVE
    vec3 light = vec3(0.0);
#else
    vec3 light = uAmbient;
#endif
#if LIGHTS > 0
    // A constant bound: the compiler unrolls it, so each call has a constant index.
    for (int i = 0; i < LIGHTS; ++i) light += Light(i, n);
#endif
    color = albedo.rgb * light;
#endif
#if FOG_MODE != 0
    vec3 toCamera = vWorldPos - uCameraPos;
#if FOG_MODE == 1
    float fog = clamp((uFogParams.z - length(toCamera)) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float fog = clamp(exp(-uFogParams.x * length(toCamera)), 0.0, 1.0);
#else
    float fog = clamp(exp(-uFogParams.x * uFogParams.x * dot(toCamera, toCamera)), 0.0, 1.0);
#endif
#if ADDITIVE
    color *= fog;  // the fog colour came with the first pass
#else
    color = mix(uFogColor.rgb, color, fog);
#endif
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// One triangle that covers the screen, made from the vertex number alone: 0, 1 and 2 give (-1,
// -1), (3, -1) and (-1, 3), and the part outside -1..1 is clipped.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Carries the pixel back to the far plane and takes the direction to it from the camera. The
// square root makes the colour change fastest near the horizon: at y = 0.25 it is already half way
// to the top colour.
constexpr const char* kSkyFragment = R"(
uniform mat4 uClipToWorld;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uClipToWorld * vec4(vNdc, 1.0, 1.0);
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
    // A point 5 units ahead has z = 5 in the camera's own axes and leaves with z = -5.
    flip(2, 2) = -1.0f;
    v.view = flip * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
    v.projection = Matrix4x4::Perspective(fieldOfView, aspect, nearPlane, farPlane);
    return v;
}

// One variant of the lit shader and where its uniforms are.
struct GlRenderer::LitProgram {
    GlProgram program;
    int lights = 0;
    uint32_t cameraSerial = 0;  // the camera its per-camera uniforms were set for
    // A location of -1 stands for a uniform the variant compiled without; glUniform calls ignore
    // it, so the draws need not ask which variant they have.
    int model = -1, normalMatrix = -1, viewProjection = -1, outline = -1, uvTransform = -1, mainTex = -1;
    int baseColor = -1, ambient = -1, cameraPos = -1, fogColor = -1, fogParams = -1;
    int lightPos = -1, lightDir = -1, lightColor = -1, lightSpot = -1;
};

// Defaulted below LitProgram's definition, because the unique_ptrs to it need the complete type to
// be destroyed.
GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
    if (!_queries.empty()) glDeleteQueries(static_cast<int>(_queries.size()), _queries.data());
    if (_coverQuery) glDeleteQueries(1, &_coverQuery);
}

// Counts the samples of all draws up to EndCoverCount in one query. It does not start while the
// last count is unread, or while counting by draw is on: GL allows one active query per target,
// and BeginCount would start a second.
void GlRenderer::BeginCoverCount() {
    // GLES 3.0 only tells whether any sample passed, not how many: no count, no depth pass.
    if (_coverPending || _countSamples || GlProgram::es()) return;
    if (!_coverQuery) glGenQueries(1, &_coverQuery);
    glBeginQuery(GL_SAMPLES_PASSED, _coverQuery);
}

void GlRenderer::EndCoverCount() {
    // The same tests as at the beginning, so only a query that was begun is ended. TakeCoverCount
    // belongs outside the pair, because it clears _coverPending.
    if (_coverPending || _countSamples || !_coverQuery) return;
    glEndQuery(GL_SAMPLES_PASSED);
    _coverPending = true;
}

// Never waits for the GPU: until the result is ready it returns false, leaves samples alone and
// can be asked again.
bool GlRenderer::TakeCoverCount(uint64_t& samples) {
    if (!_coverPending) return false;
    unsigned ready = 0;
    glGetQueryObjectuiv(_coverQuery, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) return false;
    unsigned n = 0;
    glGetQueryObjectuiv(_coverQuery, GL_QUERY_RESULT, &n);
    samples = n;
    _coverPending = false;
    return true;
}

// Queries are reused from frame to frame. The three vectors run in parallel and grow to the
// busiest frame's size, while _queriesUsed goes back to 0 in CollectCounts. Each call needs its
// EndCount before the next.
void GlRenderer::BeginCount(PassKind kind, int lights) {
    if (!_countSamples) return;
    if (_queriesUsed == _queries.size()) {
        _queries.push_back(0);
        _queryKinds.push_back(kind);
        _queryLights.push_back(lights);
        glGenQueries(1, &_queries.back());
    }
    _queryKinds[_queriesUsed] = kind;
    _queryLights[_queriesUsed] = lights;
    glBeginQuery(GL_SAMPLES_PASSED, _queries[_queriesUsed++]);
}

void GlRenderer::EndCount() {
    if (_countSamples) glEndQuery(GL_SAMPLES_PASSED);
}

// Sums the queries of the frame before, since BeginFrame calls it; reading a result waits until
// the GPU has it. Lit samples are weighted by lights: 1000 samples under 3 lights add 3000. With
// no queries used, the old sums stay.
void GlRenderer::CollectCounts() {
    if (_queriesUsed == 0) return;
    _samples.fill(0);
    _litSamples = 0;
    for (size_t i = 0; i < _queriesUsed; ++i) {
        unsigned n = 0;
        glGetQueryObjectuiv(_queries[i], GL_QUERY_RESULT, &n);
        _samples[static_cast<size_t>(_queryKinds[i])] += n;
        _litSamples += static_cast<uint64_t>(n) * static_cast<uint64_t>(_queryLights[i]);
    }
    _queriesUsed = 0;
}

bool GlRenderer::Init(std::string& error) {
    // The most and the fewest lights: the other variants differ only in a number.
    if (!Lit(kMaxLights, kMaxLights, false, true, true, 3) || !Lit(0, 0, true, false, false, 0)) {
        error = "lit shader: " + _litError;
        return false;
    }
    // Only a check: each linked program holds a megabyte in the driver, and a scene builds
    // the few variants it draws with (rarely these two).
    for (std::unique_ptr<LitProgram>& p : _litPrograms) p.reset();
    if (!_sky.Build(kSkyVertex, kSkyFragment, error)) {
        error = "sky shader: " + error;
        return false;
    }
    if (!_ui.Init(error)) return false;
    _cube.Upload(MeshData::Cube());
    _quad.Upload(MeshData::Quad());
    const uint8_t white[4] = {255, 255, 255, 255};
    _white.Upload(1, 1, white, false);
    // Empty on purpose: the sky has no attributes, but core GL does not draw without a vertex
    // array bound.
    glGenVertexArrays(1, &_skyVao);
    return true;
}

// Finds or builds a variant. Arguments are first folded so that equal shaders share a slot: unlit
// drops the lights and the additive flag, and spots cannot exceed lights. The slot is filled
// before the build, so a variant that fails leaves a program with id 0 there, and later calls
// return null at once instead of compiling and logging again.
GlRenderer::LitProgram* GlRenderer::Lit(int lights, int spots, bool unlit, bool additive, bool textured, int fogMode) {
    lights = unlit ? 0 : std::clamp(lights, 0, kMaxLights);
    spots = std::clamp(spots, 0, lights);
    additive = additive && !unlit;
    fogMode = std::clamp(fogMode, 0, 3);
    // Pairs of lights and spots are numbered in a triangle: n lights have n + 1 possible spot
    // counts and start at n(n + 1) / 2, so two lights with one spot give 3 + 1 = 4. Unlit takes
    // the last number.
    const int variant = unlit ? kLitVariants - 1 : lights * (lights + 1) / 2 + spots;
    // Variant 4, not additive, textured, with fog mode 3 gives ((4 * 2 + 0) * 2 + 1) * 4 + 3 = 71.
    const size_t index =
        static_cast<size_t>(((variant * 2 + (additive ? 1 : 0)) * 2 + (textured ? 1 : 0)) * 4 + fogMode);
    std::unique_ptr<LitProgram>& slot = _litPrograms[index];
    if (slot) return slot->program.id() ? slot.get() : nullptr;
    slot = std::make_unique<LitProgram>();
    LitProgram& p = *slot;
    std::string fragment = "#define LIGHTS ";
    fragment += std::to_string(lights);
    fragment += "\n#define SPOTS ";
    fragment += std::to_string(spots);
    fragment += unlit ? "\n#define UNLIT 1\n" : "\n#define UNLIT 0\n";
    fragment += additive ? "#define ADDITIVE 1\n" : "#define ADDITIVE 0\n";
    fragment += textured ? "#define TEXTURED 1\n" : "#define TEXTURED 0\n";
    fragment += "#define FOG_MODE ";
    fragment += std::to_string(fogMode);
    fragment += "\n";
    fragment += kLitFragment;
    if (!p.program.Build(kLitVertex, fragment, _litError)) {
        Debug::LogError("Lit shader variant does not build: " + _litError);
        return nullptr;
    }
    p.lights = lights;
    GlProgram& g = p.program;
    p.model = g.Uniform("uModel");
    p.normalMatrix = g.Uniform("uNormalMatrix");
    p.viewProjection = g.Uniform("uViewProjection");
    p.outline = g.Uniform("uOutline");
    p.uvTransform = g.Uniform("uUvTransform");
    p.mainTex = g.Uniform("uMainTex");
    p.baseColor = g.Uniform("uBaseColor");
    p.ambient = g.Uniform("uAmbient");
    p.cameraPos = g.Uniform("uCameraPos");
    p.fogColor = g.Uniform("uFogColor");
    p.fogParams = g.Uniform("uFogParams");
    p.lightPos = g.Uniform("uLightPos");
    p.lightDir = g.Uniform("uLightDir");
    p.lightColor = g.Uniform("uLightColor");
    p.lightSpot = g.Uniform("uLightSpot");
    return &p;
}

void GlRenderer::BeginFrame(int width, int height, std::optional<Color> clear) {
    _width = width;
    _height = height;
    _meshDraws = 0;
    _culledDraws = 0;
    _addedPasses = 0;
    CollectCounts();
    // glClear obeys the scissor box and the depth and colour masks, so state left by earlier
    // drawing would keep parts from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clear) {
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::BeginCamera(const GlCameraView& view, const GlEnvironment& environment,
                             const std::vector<GlLight>& lights) {
    _view = view;
    _environment = environment;
    _lights = lights;
    // Marks the per-camera uniforms of all variants as stale; Prepare sends them when a variant is
    // next used.
    ++_cameraSerial;
    _viewProjection = view.projection * view.view;
    _frustum = GlFrustum::FromClip(_viewProjection);
    _packedLights.clear();
    for (const GlLight& l : lights) {
        // Four vec4s in the order SetLights splits them: position, direction, colour, cone. The
        // list keeps the order of _lights, so one index serves both.
        std::array<float, 16> p{};
        const Vector3 d = l.direction.sqrMagnitude() > 0 ? l.direction.normalized() : Vector3(0, -1, 0);
        const bool directional = l.type == GlLight::Type::Directional;
        // With w = 0 the shader leaves out the fragment's position, so this unit vector is its
        // whole offset to the light, and a fall-off of 0 keeps full strength at any distance.
        const Vector3 at = directional ? -d : l.position;
        p[0] = at.x;
        p[1] = at.y;
        p[2] = at.z;
        p[3] = directional ? 0.0f : 1.0f;
        p[4] = d.x;
        p[5] = d.y;
        p[6] = d.z;
        p[8] = l.color.r * l.intensity;
        p[9] = l.color.g * l.intensity;
        p[10] = l.color.b * l.intensity;
        // The floor keeps a range of zero from dividing by zero.
        const float range = std::max(l.range, 1e-4f);
        p[11] = directional ? 0.0f : 1.0f / (range * range);
        if (l.type == GlLight::Type::Spot) {
            // A soft edge over the outer quarter of the cone's cosine.
            const float outer = std::cos(Mathf::Deg2Rad * std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            const float inner = outer + (1.0f - outer) * 0.25f;
            // Maps the cosine onto 0..1 between outer and inner. An angle of 90 gives outer 0.707
            // and inner 0.780, so x is 13.66 and y is -9.66: a cosine of 0.780 comes to 1 and
            // 0.707 to 0. The clamp to 1..179 degrees keeps the divisor above zero.
            p[12] = 1.0f / (inner - outer);
            p[13] = -outer / (inner - outer);
        } else {
            p[12] = 0.0f;  // every direction is inside
            p[13] = 1.0f;
        }
        _packedLights.push_back(p);
    }
    const int x = static_cast<int>(std::lround(view.viewportX * _width));
    const int y = static_cast<int>(std::lround(view.viewportY * _height));
    // At least one pixel. ScreenRect repeats this rounding and has to stay in step.
    const int w = std::max(1, static_cast<int>(std::lround(view.viewportW * _width)));
    const int h = std::max(1, static_cast<int>(std::lround(view.viewportH * _height)));
    glViewport(x, y, w, h);
    // glClear takes no notice of the viewport; the scissor keeps it from wiping what other cameras
    // drew elsewhere in the frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const bool skyDrawn = view.clear == GlCameraView::Clear::Sky && environment.sky;
    switch (view.clear) {
        case GlCameraView::Clear::Sky:
        case GlCameraView::Clear::Color:
            // The sky covers every pixel of the view: only depth needs clearing under it.
            if (skyDrawn) {
                glClear(GL_DEPTH_BUFFER_BIT);
            } else {
                glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            break;
        case GlCameraView::Clear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case GlCameraView::Clear::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    if (skyDrawn) {
        // The sky leaves depth untouched, so meshes drawn later land in front of it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        _sky.Use();
        _sky.Set("uClipToWorld", _viewProjection.inverse());
        _sky.Set("uCameraPos", view.position);
        _sky.Set("uTop", Vector3(environment.skyTop.r, environment.skyTop.g, environment.skyTop.b));
        _sky.Set("uHorizon", Vector3(environment.skyHorizon.r, environment.skyHorizon.g, environment.skyHorizon.b));
        _sky.Set("uBottom", Vector3(environment.skyBottom.r, environment.skyBottom.g, environment.skyBottom.b));
        glBindVertexArray(_skyVao);
        BeginCount(PassKind::Sky);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        EndCount();
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
}

GlFrustum GlFrustum::FromClip(const Matrix4x4& m) {
    // Inside is -w <= x, y, z <= w: each plane is the last row plus or minus another.
    GlFrustum f;
    for (size_t i = 0; i < 6; ++i) {
        const int row = static_cast<int>(i / 2);
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        // Row 3 gives w. Plane 0 is w + x >= 0, plane 1 is w - x >= 0, then y and z likewise. The
        // planes are not scaled to unit length, as Intersects needs only the sign.
        for (int c = 0; c < 4; ++c) f.planes[i][static_cast<size_t>(c)] = m(3, c) + sign * m(row, c);
    }
    return f;
}

bool GlFrustum::Intersects(const Bounds& world) const {
    const Vector3 c = world.center, e = world.extents;
    for (const auto& p : planes) {
        // The box corner furthest along the plane's normal.
        const float reach = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] + std::abs(p[0]) * e.x + std::abs(p[1]) * e.y +
                            std::abs(p[2]) * e.z;
        if (reach < 0.0f) return false;
    }
    return true;
}

bool GlRenderer::InView(const Bounds& world) const { return _frustum.Intersects(world); }

// Absolute values add up the most each local axis can contribute, so the result encloses the
// turned box, at times loosely: 45 degrees about z takes extents (1, 1, 1) to (1.41, 1.41, 1).
Bounds GlRenderer::WorldBounds(const Bounds& local, const Matrix4x4& model) {
    Bounds out;
    out.center = model.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    out.extents = Vector3(std::abs(model(0, 0)) * e.x + std::abs(model(0, 1)) * e.y + std::abs(model(0, 2)) * e.z,
                          std::abs(model(1, 0)) * e.x + std::abs(model(1, 1)) * e.y + std::abs(model(1, 2)) * e.z,
                          std::abs(model(2, 0)) * e.x + std::abs(model(2, 1)) * e.y + std::abs(model(2, 2)) * e.z);
    return out;
}

// Fills chosen with indices into lights, best score first, and returns how many; entries beyond
// that are not written. The list is kept sorted as the lights come by. A light gets no place when
// it is dark, cannot reach the box, or reaches only a part of it that is out of view.
int GlRenderer::PickLights(const std::vector<GlLight>& lights, const Bounds& bounds, Vector3 camera,
                           const GlFrustum& view, std::array<int, kMaxPickedLights>& chosen) {
    std::array<float, kMaxPickedLights> scores{};
    int count = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
        const GlLight& l = lights[i];
        const float brightness = l.intensity * std::max({l.color.r, l.color.g, l.color.b});
        // Written as a negation so that NaN is turned away as well.
        if (!(brightness > 0.0f)) continue;
        float score = 0.0f;
        if (l.type == GlLight::Type::Directional) {
            score = 1e9f + brightness;  // lights everything: always first
        } else {
            const float range = std::max(l.range, 1e-4f);
            const float x2 = bounds.SqrDistance(l.position) / (range * range);
            if (!(x2 < 1.0f)) continue;
            // Only the part of the box within the light's reach counts, and only if it shows.
            Bounds lit;
            lit.SetMinMax(Vector3::Max(bounds.min(), l.position - Vector3(range, range, range)),
                          Vector3::Min(bounds.max(), l.position + Vector3(range, range, range)));
            if (!view.Intersects(lit)) continue;
            // The fall-off of the shader's Light: at half the range x2 is 0.25, which leaves 0.75
            // * 0.75 / 2 = 0.28 of the brightness.
            const float window = 1.0f - x2;
            const float strength = brightness * window * window / (1.0f + 4.0f * x2);
            // A light far from the camera lights what shows small and fogged on the screen.
            const float away = std::max(0.0f, (l.position - camera).magnitude() - range);
            // A light of range 10 that is 30 from the camera has away = 20 and keeps a third of
            // its score; a camera within the range leaves it whole.
            score = strength / (1.0f + away / range);
        }
        // Insert by score, earlier lights first among equals.
        int at = count;
        while (at > 0 && scores[static_cast<size_t>(at - 1)] < score) --at;
        if (at >= kMaxPickedLights) continue;
        // Moves weaker lights down one place; when the list is full, the last one falls off.
        for (int k = std::min(count, kMaxPickedLights - 1); k > at; --k) {
            scores[static_cast<size_t>(k)] = scores[static_cast<size_t>(k - 1)];
            chosen[static_cast<size_t>(k)] = chosen[static_cast<size_t>(k - 1)];
        }
        scores[static_cast<size_t>(at)] = score;
        chosen[static_cast<size_t>(at)] = static_cast<int>(i);
        count = std::min(count + 1, kMaxPickedLights);
    }
    return count;
}

// Makes the variant current, then brings its per-camera uniforms up to date. Programs keep uniform
// values between uses, so one sending per camera is enough. Use comes before the early return
// because the caller's own glUniform calls go to the current program.
void GlRenderer::Prepare(LitProgram& p) {
    p.program.Use();
    if (p.cameraSerial == _cameraSerial) return;
    p.cameraSerial = _cameraSerial;
    const GlEnvironment& e = _environment;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, _viewProjection.m);
    glUniform3f(p.ambient, e.ambient.r, e.ambient.g, e.ambient.b);
    glUniform3f(p.cameraPos, _view.position.x, _view.position.y, _view.position.z);
    glUniform4f(p.fogColor, e.fogColor.r, e.fogColor.g, e.fogColor.b, 1.0f);
    glUniform3f(p.fogParams, e.fogDensity, e.fogStart, e.fogEnd);
    glUniform1i(p.mainTex, 0);
}

// The program must already be current, so Prepare runs first, and chosen must hold at least
// p.lights indices into _packedLights.
void GlRenderer::SetLights(LitProgram& p, const int* chosen) {
    const int count = p.lights;
    if (count == 0) return;
    std::array<float, 4 * kMaxLights> pos{}, dir{}, col{}, spot{};
    for (size_t i = 0; i < static_cast<size_t>(count) && i < kMaxLights; ++i) {
        const std::array<float, 16>& l = _packedLights[static_cast<size_t>(chosen[i])];
        for (size_t k = 0; k < 4; ++k) {
            pos[i * 4 + k] = l[k];
            dir[i * 4 + k] = l[4 + k];
            col[i * 4 + k] = l[8 + k];
            spot[i * 4 + k] = l[12 + k];
        }
    }
    glUniform4fv(p.lightPos, count, pos.data());
    glUniform4fv(p.lightDir, count, dir.data());
    glUniform4fv(p.lightColor, count, col.data());
    glUniform4fv(p.lightSpot, count, spot.data());
}

void GlRenderer::CullBackFaces(bool cull) {
    if (!cull) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void GlRenderer::DrawMesh(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& m) {
    DrawMesh(mesh, model, m, WorldBounds(mesh.bounds(), model));
}

// The pick can be made ahead and handed to DrawMesh, which then skips this search. It has to come
// from the same camera, since the indices refer to that camera's lights. The box is widened like
// the one DrawMesh culls with.
GlRenderer::LightPick GlRenderer::PickLightsFor(const GlMaterial& m, const Bounds& meshWorld) const {
    LightPick pick;
    if (m.unlit) return pick;
    Bounds world = meshWorld;
    if (m.thickness > 0.0f) world.Expand(2.0f * m.thickness);
    pick.count = PickLights(_lights, world, _view.position, _frustum, pick.lights);
    // Each pass's lights in the camera's order rather than by strength: draws lit by the same
    // lights then pass the shader the same uniforms, whatever light is strongest for each.
    for (int first = 0; first < pick.count; first += kMaxLights)
        std::sort(pick.lights.begin() + first, pick.lights.begin() + std::min(pick.count, first + kMaxLights));
    return pick;
}

// Draws the outline if there is one, then a first pass with up to kMaxLights lights, then added
// passes for the rest. meshWorld is the world box without the outline; given, when not null,
// replaces the light search. Blending stays as the last pass set it.
void GlRenderer::DrawMesh(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& m, const Bounds& meshWorld,
                          const LightPick* given) {
    Bounds world = meshWorld;
    if (m.thickness > 0.0f) world.Expand(2.0f * m.thickness);
    if (!InView(world)) {
        ++_culledDraws;
        return;
    }
    const int fogMode = _environment.fog ? static_cast<int>(_environment.fogMode) : 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    if (m.transparent) {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5
        // + 0.5 * 1 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Keeps normals square to unevenly scaled surfaces: with x doubled, normal (1, 1, 0) becomes
    // (0.5, 1, 0), still at right angles to the stretched surface direction (2, -1, 0).
    const Matrix4x4 normalMatrix = model.inverse().transpose();
    // The outline: back faces pushed out along the normals, in one flat colour.
    if (m.thickness > 0.0f) {
        if (LitProgram* p = Lit(0, 0, true, false, false, fogMode)) {
            Prepare(*p);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            _white.Bind(0);
            glUniformMatrix4fv(p->model, 1, GL_FALSE, model.m);
            glUniformMatrix4fv(p->normalMatrix, 1, GL_FALSE, normalMatrix.m);
            glUniform4f(p->baseColor, m.outlineColor.r, m.outlineColor.g, m.outlineColor.b, m.outlineColor.a);
            glUniform1f(p->outline, m.thickness);
            glUniform4f(p->uvTransform, 1, 1, 0, 0);
            BeginCount(PassKind::Outline);
            mesh.Draw();
            EndCount();
            ++_meshDraws;
        }
    }
    // A copy, because the partition below reorders it and the caller's pick is const.
    LightPick pick = given ? *given : PickLightsFor(m, meshWorld);
    std::array<int, kMaxPickedLights>& chosen = pick.lights;
    const int picked = m.unlit ? 0 : pick.count;

    _lastLightCount = 0;
    CullBackFaces(!m.doubleSided);
    (m.mainTexture ? m.mainTexture : &_white)->Bind(0);
    // The strongest lights come with the first pass; a mesh that more lights reach (a long
    // floor under a row of lamps) gets them added in further passes over the same pixels.
    // Transparent surfaces keep to one pass, as blending twice would show.
    const int passes = m.transparent || picked <= kMaxLights ? 1 : (picked + kMaxLights - 1) / kMaxLights;
    // The count is rounded up: were kMaxLights 4, 10 picked lights would make passes of 4, 4 and
    // 2. With none picked there is still one pass, for the ambient light or the plain colour.
    for (int pass = 0; pass < passes; ++pass) {
        const int first = pass * kMaxLights;
        const int lights = std::min(kMaxLights, picked - first);
        // Spot lights go last: only they pay for the cone.
        int* group = chosen.data() + first;
        std::stable_partition(group, group + lights,
                              [&](int i) { return _lights[static_cast<size_t>(i)].type != GlLight::Type::Spot; });
        int spots = 0;
        for (int i = 0; i < lights; ++i) spots += _lights[static_cast<size_t>(group[i])].type == GlLight::Type::Spot;
        LitProgram* p = Lit(lights, spots, m.unlit, pass > 0, m.mainTexture != nullptr, fogMode);
        if (!p) break;
        // Set before the reach test that may skip a pass, so a skipped second pass still leaves
        // this state to the third. Colours add up, the target's alpha stays, and GL_EQUAL admits
        // only the surface already in the depth buffer.
        if (pass == 1) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            glDepthFunc(GL_EQUAL);
        }
        if (pass > 0) {
            // Only the pixels these lights can reach.
            Bounds reach;
            for (int i = 0; i < lights; ++i) {
                const GlLight& l = _lights[static_cast<size_t>(group[i])];
                Bounds b(l.position, Vector3::one() * (2.0f * l.range));
                if (i == 0) reach = b;
                else reach.Encapsulate(b);
            }
            Bounds part;
            part.SetMinMax(Vector3::Max(reach.min(), world.min()), Vector3::Min(reach.max(), world.max()));
            int x = 0, y = 0, w = 0, h = 0;
            if (!ScreenRect(part, x, y, w, h)) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        Prepare(*p);
        SetLights(*p, group);
        glUniformMatrix4fv(p->model, 1, GL_FALSE, model.m);
        glUniformMatrix4fv(p->normalMatrix, 1, GL_FALSE, normalMatrix.m);
        glUniform4f(p->baseColor, m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
        glUniform1f(p->outline, 0.0f);
        glUniform4f(p->uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
        BeginCount(pass > 0 ? PassKind::Added : m.transparent ? PassKind::Transparent : PassKind::Opaque, lights);
        mesh.Draw();
        EndCount();
        ++_meshDraws;
        // Hands what is queued to the rasterizer now and then: a software rasterizer starts
        // on it while the rest of the frame is still being sent.
        if (_meshDraws % kFlushEveryDraws == 0) glFlush();
        _addedPasses += pass > 0;
        _lastLightCount += lights;
    }
    // The next draw sets its own blending but not the scissor, and a box left on would cut it.
    glDisable(GL_SCISSOR_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

// Lays down depth alone, so that surfaces hidden behind it can fail the depth test in DrawMesh.
// The visible ones still pass, as GL_LEQUAL admits equal depth and the vertex position is
// invariant. Transparent materials are left out because their depth would hide what shows through
// them.
void GlRenderer::DrawDepth(const GlMesh& mesh, const Matrix4x4& model, const GlMaterial& m, const Bounds& world) {
    if (m.transparent || !InView(world)) return;
    const int fogMode = _environment.fog ? static_cast<int>(_environment.fogMode) : 0;
    LitProgram* p = Lit(0, 0, true, false, false, fogMode);
    if (!p) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    CullBackFaces(!m.doubleSided);
    Prepare(*p);
    _white.Bind(0);
    const Matrix4x4 normalMatrix = model.inverse().transpose();
    glUniformMatrix4fv(p->model, 1, GL_FALSE, model.m);
    glUniformMatrix4fv(p->normalMatrix, 1, GL_FALSE, normalMatrix.m);
    glUniform4f(p->baseColor, 0, 0, 0, 1);
    // The outline draws with this same variant, and uniforms last from draw to draw: without the
    // reset its thickness would swell the depth.
    glUniform1f(p->outline, 0.0f);
    glUniform4f(p->uvTransform, 1, 1, 0, 0);
    mesh.Draw();
    // Left off, the colour mask would keep later draws invisible until the next BeginFrame.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Finds the pixels a world box may cover, counted from the lower left as glScissor takes them. The
// outputs start as the whole viewport, which is the answer when a corner lies behind the eye,
// where dividing by w has no meaning. False means that nothing shows, and the outputs are then of
// no use.
bool GlRenderer::ScreenRect(const Bounds& world, int& x, int& y, int& w, int& h) const {
    const int vx = static_cast<int>(std::lround(_view.viewportX * _width));
    const int vy = static_cast<int>(std::lround(_view.viewportY * _height));
    const int vw = std::max(1, static_cast<int>(std::lround(_view.viewportW * _width)));
    const int vh = std::max(1, static_cast<int>(std::lround(_view.viewportH * _height)));
    x = vx;
    y = vy;
    w = vw;
    h = vh;
    if (!InView(world)) return false;
    // Starts reversed. When all corners lie past the right edge, x0 stays 1 and x1 is clamped to
    // 1, so the width comes to 0.
    float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
    const Vector3 lo = world.min(), hi = world.max();
    const Matrix4x4& m = _viewProjection;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const float cw = m(3, 0) * c.x + m(3, 1) * c.y + m(3, 2) * c.z + m(3, 3);
        // A corner at or behind the eye: the box may cover any of the view.
        if (!(cw > 1e-4f)) return true;
        const float cx = (m(0, 0) * c.x + m(0, 1) * c.y + m(0, 2) * c.z + m(0, 3)) / cw;
        const float cy = (m(1, 0) * c.x + m(1, 1) * c.y + m(1, 2) * c.z + m(1, 3)) / cw;
        x0 = std::min(x0, cx);
        x1 = std::max(x1, cx);
        y0 = std::min(y0, cy);
        y1 = std::max(y1, cy);
    }
    // With vx = 0 and vw = 800, -0.5 maps to 200 and 0.25 to 500, so x = 200 and w = 300. The
    // floor and ceiling below round outwards, to keep pixels that are partly covered.
    const auto px = [&](float ndc) { return vx + (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * vw; };
    const auto py = [&](float ndc) { return vy + (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * vh; };
    x = static_cast<int>(std::floor(px(x0)));
    y = static_cast<int>(std::floor(py(y0)));
    w = static_cast<int>(std::ceil(px(x1))) - x;
    h = static_cast<int>(std::ceil(py(y1))) - y;
    return w > 0 && h > 0;
}

// Builds one mesh for each atlas among the glyphs, since a draw binds one texture, and sends it
// through DrawMesh, so BeginCamera must have run. Text without glyphs draws nothing.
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
            // Four corners, starting at (x0, y0) and going round by (x0, y1). The v coordinate
            // runs against y: y0 takes v1.
            data.positions.insert(data.positions.end(), {{q.x0, q.y0, 0}, {q.x0, q.y1, 0}, {q.x1, q.y1, 0}, {q.x1, q.y0, 0}});
            data.normals.insert(data.normals.end(), 4, Vector3(0, 0, -1));
            data.uvs.insert(data.uvs.end(), {{q.u0, q.v1}, {q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}});
            // The second glyph has base 4, so its two triangles are 4, 5, 6 and 4, 6, 7.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) data.indices.push_back(base + i);
        }
        // Glyph colours are per label in practice: the first glyph's colour tints the mesh.
        Color c = tint;
        for (const GlyphQuad& q : text.quads)
            if (q.atlas == atlas) {
                c = Color(q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a);
                break;
            }
        // One mesh serves all atlases and labels in turn: GL runs commands in order, so a draw
        // already issued keeps the data it was issued with.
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

// Turns the shared quad to the current camera by using the camera's axes as the columns of the
// model matrix. A null texture gives plain colour.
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
    // The forward axis keeps length 1: scaled to zero, it would leave DrawMesh a matrix without an
    // inverse for the normals.
    DrawMesh(_quad, FromColumns(right * size, up * size, forward, position), m);
}

// Reads the whole frame from the bound framebuffer, which waits for the drawing to finish. Without
// a frame size it returns false and leaves the outputs alone.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (_width <= 0 || _height <= 0) return false;
    width = _width;
    height = _height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL's first row is the bottom one, while the result starts at the top: with height 3, row 0
    // comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

}  // namespace engine
