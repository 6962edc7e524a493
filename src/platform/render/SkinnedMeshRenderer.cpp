/*
 * Adds blend shape weights and bone-following bounds to Renderer. The weights list grows on demand
 * and may be shorter than the mesh's list of shapes, so reads beyond its end count as zero.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", sharedMesh)("rootBone", rootBone)("bones", bones)("localBoundsCenter", localBounds.center);
    v("localBoundsExtents", localBounds.extents)("blendShapeWeights", blendShapeWeights);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        Debug::LogError("SkinnedMeshRenderer '" + name() + "': blend shape index " + std::to_string(index) + " is out of range");
        return;
    }
    // Setting index 3 on an empty list makes four entries, with 0 to 2 at zero. The index is not
    // compared with the mesh's shapes.
    if (static_cast<size_t>(index) >= blendShapeWeights.size()) blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

Bounds SkinnedMeshRenderer::bounds() const {
    // localBounds is measured in the root bone's space, so its eight corners go through that
    // bone's matrix and not the object's.
    const Transform* root = rootBone ? rootBone.get() : transform();
    const Matrix4x4& m = root->localToWorldMatrix();
    Vector3 lo = localBounds.min(), hi = localBounds.max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i) out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
