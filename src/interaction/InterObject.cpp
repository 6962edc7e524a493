/*
 * Looks up the object's renderer on the first frame and fades an outline by tweening one shader
 * value, a step subclasses share by passing in a renderer of their own.
 */
#include "interaction/InterObject.h"

#include "platform/render/Shader.h"

ENGINE_REGISTER(InterObject);

namespace {
constexpr float kOutlineDuration = 0.2f;
}

void InterObject::Start() { MyRenderer = GetComponent<engine::Renderer>(); }

void InterObject::SetOutline(bool value) {
    if (!highlight || !MyRenderer) return;
    TweenOutline(MyRenderer.get(), value ? maxThickness : 0.0f);
}

int InterObject::ThicknessID() {
    static const int id = engine::Shader::PropertyToID("_Thickness");
    return id;
}

void InterObject::TweenOutline(engine::Renderer* renderer, float to) {
    std::vector<engine::Material*> materials = renderer->materials();
    // The outline material has to be the last in the renderer's list; with no materials or an
    // empty last entry nothing is tweened.
    if (materials.empty() || !materials.back()) return;
    engine::Tween::Float(materials.back(), to, "_Thickness", kOutlineDuration);
}
