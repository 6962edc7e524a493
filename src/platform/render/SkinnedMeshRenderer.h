#pragma once

#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace engine {

// Draws a mesh deformed by bones and blend shapes. Poses are the model's business; the
// weights of the blend shapes are kept here (0..100 each).
class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh;                 // the model's mesh
    Ref<Transform> rootBone;              // the bone the bounds follow (the object itself when none)
    std::vector<Ref<Transform>> bones;    // the skeleton
    Bounds localBounds{Vector3::zero(), Vector3::one()};  // box around the model, around the root bone
    std::vector<float> blendShapeWeights; // weight of each blend shape, by index

    void Fields(FieldVisitor& v) override;

    // Sets a blend shape's weight; a negative index is an error and is logged.
    void SetBlendShapeWeight(int index, float weight);
    // The weight of a blend shape (0 when never set).
    float GetBlendShapeWeight(int index) const;
    Bounds bounds() const override;
};

}  // namespace engine
