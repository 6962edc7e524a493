#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class FontLibrary;
class Graphic;
class Image;
class QuadBatch;
class SceneRenderer;
class Text;
class Transform;

// Draws the UI canvases over the scene, in sorting order, each widget after its parent: images
// (sprites, plain rectangles, horizontal/vertical/radial fills), rich-text labels (<b> in the
// bold face), outlines; buttons, toggles, sliders and dropdowns are drawn as the images and
// labels they are made of, tinted by their state. Widgets of camera and world canvases are
// projected through their camera and drawn on top of the scene.
class UiRenderer {
public:
    UiRenderer(QuadBatch& batch, FontLibrary& fonts, SceneRenderer& scene) : _batch(batch), _fonts(fonts), _scene(scene) {}

    // Draws every active canvas into a screen of this size (the batch is begun and ended here).
    void Draw(int width, int height);

    // The corners of a fill of `amount` over the unit square, as a fan (first point the centre)
    // or a quad; exposed for tests. Method and origin as Image's.
    static std::vector<Vector2> FillShape(int method, int origin, bool clockwise, float amount);

    // The lines of a nine-slice grid along one axis: positions from `start` over `length` with
    // edges of `before` and `after` units (shrunk together when they do not fit), and the
    // matching texture coordinates from `uv0` to `uv1` with edges of `uvBefore` and `uvAfter`.
    struct SliceAxis {
        float pos[4];
        float uv[4];
    };
    static SliceAxis Slice(float start, float length, float before, float after, float uv0, float uv1, float uvBefore,
                           float uvAfter);

private:
    // Maps a point of a widget's own space to the screen.
    using ToScreen = std::function<Vector2(Vector2 local)>;

    void DrawCanvas(Canvas& canvas);
    void DrawTree(Transform* t, const Camera* camera);
    void DrawImage(const Image& image, Color color, const ToScreen& map);
    void DrawText(const Text& text, Color color, const ToScreen& map, float pixelsPerUnit, bool flat);

    QuadBatch& _batch;
    FontLibrary& _fonts;
    SceneRenderer& _scene;
    std::unordered_map<const Graphic*, Color> _tints;  // state tints of selectables' graphics
};

}  // namespace engine
