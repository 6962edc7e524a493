#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

namespace {

// Unity-style transparency starts above this queue.
constexpr int kTransparentQueue = 2500;
// A text label's size when it sets none, in font pixels.
constexpr int kDefaultFontSize = 16;
// World units per font pixel at characterSize 1.
constexpr float kTextWorldScale = 0.1f;

bool InMask(int mask, const GameObject* go) { return (mask & (1 << (go->layer() & 31))) != 0; }

const Mesh* MeshOf(const Renderer& r) {
    if (dynamic_cast<const MeshRenderer*>(&r)) {
        auto* filter = r.gameObject()->GetComponent<MeshFilter>();
        return filter && filter->sharedMesh ? filter->sharedMesh.get() : nullptr;
    }
    if (auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(&r)) return sr->sharedMesh ? sr->sharedMesh.get() : nullptr;
    return nullptr;
}

Matrix4x4 WorldMatrix(const Transform& t) { return t.localToWorldMatrix(); }

bool IsUnlit(const std::string& shader) {
    return shader == "Unlit" || shader == "Unlit/Color" || shader == "UI" || shader == "Particles";
}

// Smooth normals for meshes that come without them.
std::vector<Vector3> SmoothNormals(const Mesh& m) {
    std::vector<Vector3> n(m.vertices.size());
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(m.triangles[i]), b = static_cast<size_t>(m.triangles[i + 1]),
                   c = static_cast<size_t>(m.triangles[i + 2]);
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
        const Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3(0, 1, 0);
    return n;
}

// A stable pseudo-random number in 0..1 for particle i of an effect.
float Hash01(uint64_t seed, int i, int salt) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(i) * 0xBF58476D1CE4E5B9ull + salt * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

const GlMesh* SceneRenderer::MeshFor(const Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return nullptr;
    Cached<GlMesh>& c = _meshes[mesh.GetInstanceID()];
    c.seen = _frame;
    if (c.gpu && c.version == mesh.version()) return c.gpu.get();
    MeshData data;
    data.positions = mesh.vertices;
    data.normals = mesh.normals.size() == mesh.vertices.size() ? mesh.normals : SmoothNormals(mesh);
    data.uvs = mesh.uv;
    data.indices.reserve(mesh.triangles.size());
    const int count = static_cast<int>(mesh.vertices.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], d = mesh.triangles[i + 2];
        // A broken index would read outside the buffer; the triangle is dropped.
        if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
        data.indices.insert(data.indices.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(d)});
    }
    if (!c.gpu) c.gpu = std::make_unique<GlMesh>();
    c.gpu->Upload(data);
    c.version = mesh.version();
    return c.gpu.get();
}

const GlTexture* SceneRenderer::TextureFor(const Texture2D* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() < static_cast<size_t>(texture->width()) * texture->height() * 4)
        return nullptr;
    Cached<GlTexture>& c = _textures[texture->GetInstanceID()];
    c.seen = _frame;
    if (c.gpu && c.version == texture->version()) return c.gpu.get();
    if (!c.gpu) c.gpu = std::make_unique<GlTexture>();
    // Rows come bottom first, as GL takes them.
    c.gpu->Upload(texture->width(), texture->height(), texture->pixels().data(), texture->filterMode != FilterMode::Point,
                  texture->filterMode != FilterMode::Point, texture->wrapMode != TextureWrapMode::Clamp);
    c.version = texture->version();
    return c.gpu.get();
}

GlMaterial SceneRenderer::MaterialFor(const Material& material) {
    GlMaterial m;
    m.baseColor = material.color();
    m.mainTexture = TextureFor(material.mainTexture());
    m.tiling = material.mainTextureScale;
    m.offset = material.mainTextureOffset;
    m.unlit = IsUnlit(material.shader());
    m.transparent = material.renderQueue > kTransparentQueue;
    if (material.HasProperty("_Thickness")) m.thickness = material.GetFloat("_Thickness");
    m.outlineColor = Color::black();
    return m;
}

GlEnvironment SceneRenderer::Environment() const {
    GlEnvironment e;
    const Color ambient = RenderSettings::ambientLight();
    const float k = RenderSettings::ambientIntensity();
    e.ambient = Color(ambient.r * k, ambient.g * k, ambient.b * k);
    e.fog = RenderSettings::fog();
    e.fogColor = RenderSettings::fogColor();
    e.fogMode = static_cast<GlFogMode>(static_cast<int>(RenderSettings::fogMode()));
    e.fogDensity = RenderSettings::fogDensity();
    e.fogStart = RenderSettings::fogStartDistance();
    e.fogEnd = RenderSettings::fogEndDistance();
    if (const Material* sky = RenderSettings::skybox()) {
        // The sky is a gradient from the material's colours: its own sky/horizon/ground colours
        // when it has them, else its tint (0.5 is neutral, as sky tints go).
        e.sky = true;
        const Color tint = sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->color();
        const float exposure = sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
        const float s = 2.0f * exposure;
        const Color top = sky->HasProperty("_SkyTint") ? sky->GetColor("_SkyTint") : Color(tint.r * s, tint.g * s, tint.b * s);
        e.skyTop = top;
        e.skyHorizon = sky->HasProperty("_HorizonColor") ? sky->GetColor("_HorizonColor")
                                                          : Color::Lerp(top, Color::white(), 0.35f);
        e.skyBottom = sky->HasProperty("_GroundColor") ? sky->GetColor("_GroundColor")
                                                        : Color(top.r * 0.35f, top.g * 0.35f, top.b * 0.35f);
    }
    return e;
}

void SceneRenderer::GatherLights() {
    // Every draw picks the few that reach it, so all of them go to the renderer.
    _lights.clear();
    for (const Light* l : Light::allLights()) {
        if (!l || !l->gameObject()->activeInHierarchy() || l->intensity <= 0.0f || l->type == LightType::Area) continue;
        GlLight g;
        g.type = l->type == LightType::Directional ? GlLight::Type::Directional
                 : l->type == LightType::Spot      ? GlLight::Type::Spot
                                                   : GlLight::Type::Point;
        g.position = l->transform()->position();
        g.direction = l->transform()->forward();
        g.color = l->color;
        g.intensity = l->intensity;
        g.range = l->range;
        g.spotAngle = l->spotAngle;
        _lights.push_back(g);
    }
}

void SceneRenderer::Draw(RenderSystem& scene) {
    ++_frame;
    _draws = 0;
    _cameras.clear();
    for (const Camera* c : Camera::allCameras())
        if (c && c->enabled() && c->gameObject()->activeInHierarchy()) _cameras.push_back(c);
    std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // A first camera that clears the whole screen leaves nothing of an earlier clear to see.
    const Camera* first = _cameras.empty() ? nullptr : _cameras.front();
    const bool firstClearsAll = first &&
                                (first->clearFlags == CameraClearFlags::SolidColor || first->clearFlags == CameraClearFlags::Skybox) &&
                                first->rect.x <= 0.0f && first->rect.y <= 0.0f && first->rect.x + first->rect.width >= 1.0f &&
                                first->rect.y + first->rect.height >= 1.0f;
    _renderer.BeginFrame(_width, _height, firstClearsAll ? std::nullopt : std::optional<Color>(Color::black()));
    if (uint64_t samples = 0; _renderer.TakeCoverCount(samples)) {
        const float cover = static_cast<float>(samples) / static_cast<float>(_coverPixels);
        _prepass = cover > kPrepassAbove || (_prepass && cover > kPrepassBelow);
    }
    GatherLights();
    for (const Camera* camera : _cameras) DrawCamera(*camera, scene);
    _draws = _renderer.meshDraws();
    _culled = _renderer.culledDraws();
    if (_frame % 600 == 0) ForgetUnused();
}

void SceneRenderer::DrawCamera(const Camera& camera, RenderSystem& scene) {
    GlCameraView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform()->position();
    view.viewportX = camera.rect.x;
    view.viewportY = camera.rect.y;
    view.viewportW = camera.rect.width;
    view.viewportH = camera.rect.height;
    view.background = camera.backgroundColor;
    GlEnvironment env = Environment();
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: view.clear = GlCameraView::Clear::Sky; break;
        case CameraClearFlags::SolidColor: view.clear = GlCameraView::Clear::Color; break;
        case CameraClearFlags::Depth: view.clear = GlCameraView::Clear::Depth; break;
        case CameraClearFlags::Nothing: view.clear = GlCameraView::Clear::Nothing; break;
    }
    _renderer.BeginCamera(view, env, _lights);

    _opaque.clear();
    _transparent.clear();
    for (Renderer* r : scene.renderers()) {
        if (!r || !r->isVisible() || !InMask(camera.cullingMask, r->gameObject())) continue;
        const Mesh* mesh = MeshOf(*r);
        if (!mesh) continue;
        const GlMesh* gpu = MeshFor(*mesh);
        if (!gpu) continue;
        const Matrix4x4 model = WorldMatrix(*r->transform());
        Item item{gpu, model, {}, GlRenderer::WorldBounds(gpu->bounds(), model), 0.0f, 0.0f, r->sortingOrder, 0, {}};
        // What the camera does not see is not drawn (outlines reach a little further).
        Bounds reach = item.bounds;
        for (const Ref<Material>& m : r->sharedMaterials())
            if (m && m->HasProperty("_Thickness")) reach.Expand(2.0f * std::max(0.0f, m->GetFloat("_Thickness")));
        if (!_renderer.InView(reach)) continue;
        item.nearest = item.bounds.SqrDistance(view.position);
        // A round shape that shows small gets by with half its segments: the same outline
        // within a pixel, a quarter of the triangles to set up.
        if (const Mesh* coarse = Mesh::CoarseVersionOf(mesh);
            coarse && ShownRadius(camera, item.bounds, item.nearest) < kCoarseBelowPixels)
            if (const GlMesh* low = MeshFor(*coarse)) item.mesh = low;
        item.distance = (r->transform()->position() - view.position).sqrMagnitude();
        item.step = static_cast<int>(std::sqrt(item.nearest) / kOrderStep);
        // Every material draws the mesh once: a second material is a second pass (an outline).
        const auto addOpaque = [&] {
            item.lights = _renderer.PickLightsFor(item.material, item.bounds);
            _opaque.push_back(item);
        };
        for (const Ref<Material>& m : r->sharedMaterials()) {
            if (!m) continue;
            item.material = MaterialFor(*m);
            if (item.material.transparent) _transparent.push_back(item);
            else addOpaque();
        }
        if (r->sharedMaterials().empty()) addOpaque();
    }
    // Near first, so that what lies behind is mostly refused by the depth test before it is
    // shaded; within a step, draws with the same texture and lights one after another, since a
    // software rasterizer stores the fragment stage's whole state again (about 30 KB) for each
    // draw where any of it changed.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        if (a.step != b.step) return a.step < b.step;
        if (a.material.unlit != b.material.unlit) return a.material.unlit < b.material.unlit;
        if (a.material.mainTexture != b.material.mainTexture)
            return std::less<const GlTexture*>()(a.material.mainTexture, b.material.mainTexture);
        if (!(a.lights == b.lights)) return a.lights < b.lights;
        return a.nearest < b.nearest;
    });
    // Counted in whichever pass lays the depth down first: the same coverage either way.
    const bool count = &camera == _cameras.front() && _frame % kCoverEveryFrames == 0;
    const auto drawLit = [&] {
        for (const Item& i : _opaque) _renderer.DrawMesh(*i.mesh, i.model, i.material, i.bounds, &i.lights);
    };
    if (count) {
        _coverPixels = std::max(1, static_cast<int>(std::lround(camera.rect.width * _width)) *
                                       static_cast<int>(std::lround(camera.rect.height * _height)));
        _renderer.BeginCoverCount();
    }
    if (_prepass)
        for (const Item& i : _opaque) _renderer.DrawDepth(*i.mesh, i.model, i.material, i.bounds);
    else
        drawLit();
    if (count) _renderer.EndCoverCount();
    if (_prepass) drawLit();
    DrawTexts(camera);
    std::stable_sort(_transparent.begin(), _transparent.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });
    for (const Item& i : _transparent) _renderer.DrawMesh(*i.mesh, i.model, i.material, i.bounds);
    DrawParticles(camera);
}

float SceneRenderer::ShownPixels(const Camera& camera, float worldSize, float distance) const {
    if (camera.orthographic) return camera.orthographicSize > 0.0f ? worldSize * _height / (2.0f * camera.orthographicSize) : 0.0f;
    if (distance <= 1e-3f) return 0.0f;
    const float halfView = distance * std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return halfView > 0.0f ? worldSize * _height / (2.0f * halfView) : 0.0f;
}

float SceneRenderer::ShownRadius(const Camera& camera, const Bounds& world, float sqrDistance) const {
    const float distance = std::sqrt(sqrDistance);
    // The camera inside or at the box: as big as the screen.
    if (!camera.orthographic && distance <= 1e-3f) return static_cast<float>(_height);
    return ShownPixels(camera, world.extents.magnitude(), distance);
}

float SceneRenderer::ShownTextHeight(const Camera& camera, const Transform& label, float worldHeight) const {
    const Vector3 scale = label.lossyScale();
    const float height = worldHeight * std::max(std::abs(scale.x), std::abs(scale.y));
    const float distance = Vector3::Dot(label.position() - camera.transform()->position(), camera.transform()->forward());
    return ShownPixels(camera, height, distance);
}

void SceneRenderer::DrawTexts(const Camera& camera) {
    for (TextMesh* t : Object::FindObjectsOfType<TextMesh>()) {
        if (t->text.empty() || !InMask(camera.cullingMask, t->gameObject())) continue;
        TextStyle style;
        style.fontSize = static_cast<float>(t->fontSize > 0 ? t->fontSize : kDefaultFontSize);
        style.color = t->color;
        style.richText = t->richText;
        style.lineSpacing = t->lineSpacing;
        style.align = static_cast<TextAlign>(static_cast<int>(t->anchor));
        // A label seen far smaller than its font size is laid out in the font baked nearest to
        // the size it shows at (and drawn larger to keep its place): sampling a big atlas that
        // far down loses strokes thinner than a pixel, such as the I of a distant EXIT sign.
        const float baked = style.fontSize;
        const float shown = ShownTextHeight(camera, *t->transform(), baked * t->characterSize * kTextWorldScale);
        if (shown > 0.0f && shown < baked) style.fontSize = std::max(shown, 1.0f);
        TextLayoutResult layout =
            TextLayout::LayoutAround(t->text, style, static_cast<int>(t->alignment), _fonts);
        if (layout.quads.empty()) continue;
        const float scale = t->characterSize * kTextWorldScale * (baked / style.fontSize);
        _renderer.DrawText(layout, WorldMatrix(*t->transform()) * Matrix4x4::TRS({}, Quaternion::identity(), {scale, scale, scale}));
    }
}

void SceneRenderer::DrawParticles(const Camera& camera) {
    for (ParticleSystem* p : Object::FindObjectsOfType<ParticleSystem>()) {
        const int count = p->particleCount();
        if (count == 0 || !InMask(camera.cullingMask, p->gameObject())) continue;
        // The model keeps how many particles live, not where: spread them along the emitter's
        // forward cone at evenly spaced ages, the same way every frame.
        const Transform* t = p->transform();
        const Vector3 origin = t->position();
        const Vector3 forward = t->forward(), right = t->right(), up = t->up();
        const float lifetime = std::max(p->startLifetime, 0.01f);
        const uint64_t seed = p->GetInstanceID();
        for (int i = 0; i < count; ++i) {
            const float age01 = (i + 0.5f) / count;
            const float angle = Hash01(seed, i, 1) * 6.2831853f;
            const float spread = Hash01(seed, i, 2) * 0.45f;
            const Vector3 dir = (forward + (right * std::cos(angle) + up * std::sin(angle)) * spread).normalized();
            const Vector3 pos = origin + dir * (p->startSpeed * lifetime * age01);
            Color c = p->startColor;
            c.a *= 1.0f - age01;
            _renderer.DrawBillboard(pos, p->startSize, c);
        }
    }
}

void SceneRenderer::ForgetUnused() {
    // GPU copies of meshes and textures not drawn for a while (an unloaded level's) go.
    const uint32_t horizon = _frame > 600 ? _frame - 600 : 0;
    std::erase_if(_meshes, [&](const auto& e) { return e.second.seen < horizon; });
    std::erase_if(_textures, [&](const auto& e) { return e.second.seen < horizon; });
}

}  // namespace engine
