#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace engine {

// Base of everything drawn with materials. Reading `material()` or `materials()` gives this
// renderer its own copies of its materials (made once), so changing them changes only it;
// `sharedMaterial()` changes every renderer that uses the material.
class Renderer : public Component {
public:
    bool castShadows = true;       // casts shadows on other surfaces
    bool receiveShadows = true;    // shows shadows cast on it
    int sortingOrder = 0;          // draw order among transparent renderers

    void Fields(FieldVisitor& v) override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Enabled and on an active object.
    bool isVisible() const;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    const std::vector<Ref<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    // This renderer's own copy of its first material.
    Material* material();
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    // This renderer's own copies of all its materials.
    std::vector<Material*> materials();
    // The same into `out`, cleared first, for a caller that keeps its buffer.
    void GetMaterials(std::vector<Material*>& out);
    void SetMaterials(std::vector<Ref<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    // World-space box around what is drawn.
    virtual Bounds bounds() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    // The world box of a local box under this object's transform.
    Bounds WorldBounds(const Bounds& local) const;

private:
    Material* InstanceAt(size_t index);

    bool _enabled = true;
    std::vector<Ref<Material>> _materials;
    std::vector<Ref<Material>> _instances;  // parallel to _materials: the copies this renderer made
};

}  // namespace engine
