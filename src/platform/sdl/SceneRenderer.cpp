#include "platform/sdl/SceneRenderer.h"

#include "platform/sdl/GlRenderer.h"

namespace engine {

void SceneRenderer::Render(GlRenderer& renderer, FontLibrary& fonts) {
    (void)fonts;
    // The scene's cameras, renderers and lights are not in the engine yet: an empty view.
    GlCameraView view = GlCameraView::Make({0, 1, -5}, Quaternion::identity(), 60.0f,
                                           static_cast<float>(renderer.width()) / renderer.height(), 0.3f, 1000.0f);
    view.clear = GlCameraView::Clear::Color;
    view.background = Color(0.05f, 0.05f, 0.06f);
    renderer.BeginCamera(view, GlEnvironment{}, {});
}

}  // namespace engine
