#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;  // the mesh asset, shared with other filters

    void Fields(FieldVisitor& v) override;

    // This filter's own copy of the mesh (made once), safe to change.
    Mesh* mesh();
    void SetMesh(Mesh* m) { sharedMesh = m; }

private:
    Ref<Mesh> _instance;
};

}  // namespace engine
