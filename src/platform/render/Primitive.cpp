/*
 * Assembles a ready-to-draw object from a shared primitive mesh and one plain material.
 */
#include "platform/render/Primitive.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

GameObject* Primitive::Create(PrimitiveType type, std::string name) {
    GameObject* go = GameObject::Create(name.empty() ? EnumName(type) : std::move(name));
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::GetPrimitive(type);
    static RunStatic<Ref<Material>> plain;
    // The material is created on first use and then shared by every primitive, so editing it would
    // restyle them all.
    if (!plain.value) plain.value = Material::Create(Shader::kDefault, "Default-Material");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(plain.value.get());
    return go;
}

}  // namespace engine
