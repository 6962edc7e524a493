/*
 * Gives renderers their shared and private materials, their world bounds and their place in
 * RenderSystem's list. Two parallel lists drive the materials: _materials holds what each slot
 * draws with, and _instances remembers which of those are copies made here. The material getters
 * go through InstanceAt, which copies on first access, while the setters put in shared materials
 * and forget the copies. MeshFilter::mesh() follows the same scheme for a single mesh.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER(Renderer);
ENGINE_REGISTER(MeshRenderer);
ENGINE_REGISTER(MeshFilter);

void Renderer::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("enabled", _enabled)("materials", _materials)("castShadows", castShadows)("receiveShadows", receiveShadows);
    v("sortingOrder", sortingOrder);
    // Materials just read count as shared, so the record of copies is emptied and sized to match.
    if (v.reading()) _instances.assign(_materials.size(), nullptr);
}

bool Renderer::isVisible() const { return _enabled && gameObject() && gameObject()->activeInHierarchy(); }

Material* Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (_materials.empty()) _materials.emplace_back();
    _materials.front() = m;
    _instances.resize(_materials.size());
    _instances.front() = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    _instances.assign(_materials.size(), nullptr);
}

// A slot is already private when both lists hold the same material. With A in slot 0, the first
// call stores a copy in both lists and the second returns that copy; after SetSharedMaterial(B)
// the record is null, so the next call copies B. An empty slot gives null, and index must be below
// _materials.size().
Material* Renderer::InstanceAt(size_t index) {
    _instances.resize(_materials.size());
    Material* current = _materials[index].get();
    if (!current) return nullptr;
    if (_instances[index].get() == current) return current;
    Material* copy = Material::CreateInstance(*current);
    _materials[index] = copy;
    _instances[index] = copy;
    if (RenderSystem* s = RenderSystem::current()) s->TrackInstance(copy);
    return copy;
}

Material* Renderer::material() { return _materials.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(_materials.size());
    GetMaterials(out);
    return out;
}

void Renderer::GetMaterials(std::vector<Material*>& out) {
    out.clear();
    for (size_t i = 0; i < _materials.size(); ++i) out.push_back(InstanceAt(i));
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

Bounds Renderer::WorldBounds(const Bounds& local) const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    // The low three bits of i pick the high or low side on x, y and z: 5 is binary 101, so high x,
    // low y, high z. All eight corners are needed because a rotation can make any of them the
    // outermost.
    for (int i = 1; i < 8; ++i) {
        Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

void Renderer::EngineEnable() {
    if (RenderSystem* s = RenderSystem::current()) s->Register(this);
}

void Renderer::EngineDisable() {
    if (RenderSystem* s = RenderSystem::current()) s->Unregister(this);
}

// ---- MeshRenderer ----

Bounds MeshRenderer::bounds() const {
    // Without a filter or a mesh the box shrinks to a point at the object's position.
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    return mesh ? WorldBounds(mesh->bounds()) : Renderer::bounds();
}

// ---- MeshFilter ----

void MeshFilter::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("mesh", sharedMesh);
}

Mesh* MeshFilter::mesh() {
    Mesh* current = sharedMesh.get();
    if (!current) return nullptr;
    // The mesh is already this filter's own copy; assigning another to sharedMesh breaks the match
    // and leads to a new copy.
    if (_instance.get() == current) return current;
    Mesh* copy = Mesh::Create(current->name() + " (Instance)");
    copy->vertices = current->vertices;
    copy->normals = current->normals;
    copy->uv = current->uv;
    copy->triangles = current->triangles;
    copy->blendShapes = current->blendShapes;
    copy->SetBounds(current->bounds());
    sharedMesh = copy;
    _instance = copy;
    return copy;
}

}  // namespace engine
