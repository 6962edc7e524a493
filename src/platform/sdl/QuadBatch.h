#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

class FontAtlas;

// Batches coloured, textured 2D triangles in screen pixels (origin bottom-left, y up) and draws
// them in as few calls as the texture changes allow. Used by the UI canvas and the overlays.
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();

    // Builds the shader, buffers and the white texture; false with the reason in `error`.
    bool Init(std::string& error);
    // Starts a batch for a screen of this size.
    void Begin(int width, int height);
    // A rectangle from (x0, y0) to (x1, y1) with atlas coordinates at its bottom-left and top-right corners.
    void Quad(Vector2 p0, Vector2 p1, Color color, const GlTexture* texture = nullptr, Vector2 uv0 = {0, 0},
              Vector2 uv1 = {1, 1});
    // Any four corners (bottom-left, top-left, top-right, bottom-right) with their atlas coordinates.
    void Quad4(const Vector2 corners[4], const Vector2 uvs[4], Color color, const GlTexture* texture = nullptr);
    // A convex polygon as a fan around its first point.
    void Polygon(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color color,
                 const GlTexture* texture = nullptr);
    // Laid-out text with its box's bottom-left corner at `origin`; `tint` multiplies the glyph colours.
    void Text(const TextLayoutResult& text, Vector2 origin, Color tint = Color::white());
    // Draws everything batched since Begin.
    void End();

    // The texture of a font atlas (uploaded on first use).
    const GlTexture& FontTexture(const FontAtlas& atlas);
    // The same atlas with mipmaps, for 3D labels: a stroke thinner than a pixel is averaged
    // into the pixel instead of falling between the texels it samples.
    const GlTexture& MipmappedFontTexture(const FontAtlas& atlas);
    // Draw calls issued by the last End.
    int drawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    void Use(const GlTexture* texture);
    void Flush();

    GlProgram _program;
    GlTexture _white;
    unsigned _vao = 0, _vbo = 0;
    int _width = 1, _height = 1;
    const GlTexture* _texture = nullptr;
    std::vector<Vertex> _vertices;
    int _drawCalls = 0;
    int _callsThisBatch = 0;
    std::unordered_map<const FontAtlas*, std::unique_ptr<GlTexture>> _fontTextures;
    std::unordered_map<const FontAtlas*, std::unique_ptr<GlTexture>> _mipmappedFontTextures;
};

}  // namespace engine
