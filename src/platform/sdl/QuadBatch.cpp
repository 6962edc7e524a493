/*
 * Collects coloured triangles on the CPU and sends them to GL in runs that share one texture. The
 * shape methods first pass their texture to Use, which flushes the queued run when the texture
 * changes, so shapes are drawn in call order and later ones cover earlier ones. Init must succeed
 * with a GL context current before anything is drawn; after that the order is Begin, shapes, End.
 */
#include "platform/sdl/QuadBatch.h"

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlFunctions.h"

namespace engine {

using namespace gl;

namespace {

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

QuadBatch::QuadBatch() = default;

QuadBatch::~QuadBatch() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool QuadBatch::Init(std::string& error) {
    if (!_program.Build(kVertex, kFragment, error)) {
        error = "UI shader: " + error;
        return false;
    }
    // One white texel samples as 1 in every channel, so untextured shapes keep their vertex colour
    // through the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    _white.Upload(1, 1, white, false);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // The attribute pointers capture the buffer bound at this moment, so it must be bound first.
    // Offsets of 0, 8 and 16 bytes in a 32-byte stride mirror Vertex; change them together.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(int width, int height) {
    // The vertex shader divides by this size, so it never drops below 1.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    _vertices.clear();
    _texture = nullptr;
    _callsThisBatch = 0;
}

void QuadBatch::Use(const GlTexture* texture) {
    if (!texture) texture = &_white;
    if (_texture != texture) {
        // The queued vertices belong to the old texture and must be drawn before it is replaced.
        Flush();
        _texture = texture;
    }
}

void QuadBatch::Quad(Vector2 p0, Vector2 p1, Color c, const GlTexture* texture, Vector2 uv0, Vector2 uv1) {
    Use(texture);
    const Vertex bl{p0.x, p0.y, uv0.x, uv0.y, c.r, c.g, c.b, c.a};
    const Vertex tl{p0.x, p1.y, uv0.x, uv1.y, c.r, c.g, c.b, c.a};
    const Vertex tr{p1.x, p1.y, uv1.x, uv1.y, c.r, c.g, c.b, c.a};
    const Vertex br{p1.x, p0.y, uv1.x, uv0.y, c.r, c.g, c.b, c.a};
    // Two triangles share the diagonal from bottom-left to top-right.
    _vertices.insert(_vertices.end(), {bl, tl, tr, bl, tr, br});
}

void QuadBatch::Quad4(const Vector2 p[4], const Vector2 uv[4], Color c, const GlTexture* texture) {
    Use(texture);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
    _vertices.insert(_vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void QuadBatch::Polygon(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, Color c,
                        const GlTexture* texture) {
    if (points.size() < 3) return;
    Use(texture);
    auto vertex = [&](size_t i) {
        // Points without a matching uv take (0, 0).
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0, 0);
        return Vertex{points[i].x, points[i].y, uv.x, uv.y, c.r, c.g, c.b, c.a};
    };
    // Five points give three triangles: 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < points.size(); ++i) _vertices.insert(_vertices.end(), {vertex(0), vertex(i), vertex(i + 1)});
}

void QuadBatch::Text(const TextLayoutResult& text, Vector2 origin, Color tint) {
    for (const GlyphQuad& q : text.quads) {
        Color c(q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * tint.a);
        // The atlas's first row is its top: the glyph's top edge has the smaller v.
        Quad({origin.x + q.x0, origin.y + q.y0}, {origin.x + q.x1, origin.y + q.y1}, c, &FontTexture(*q.atlas),
             {q.u0, q.v1}, {q.u1, q.v0});
    }
}

const GlTexture& QuadBatch::FontTexture(const FontAtlas& atlas) {
    // Keyed by the atlas's address and uploaded once, so later changes to its coverage don't reach
    // the texture.
    auto& slot = _fontTextures[&atlas];
    if (!slot) {
        slot = std::make_unique<GlTexture>();
        slot->UploadCoverage(atlas.width(), atlas.height(), atlas.coverage().data(), true);
    }
    return *slot;
}

const GlTexture& QuadBatch::MipmappedFontTexture(const FontAtlas& atlas) {
    // Kept apart from the plain textures because the level limit and bias set below belong to the
    // texture object.
    auto& slot = _mipmappedFontTextures[&atlas];
    if (!slot) {
        slot = std::make_unique<GlTexture>();
        slot->UploadCoverage(atlas.width(), atlas.height(), atlas.coverage().data(), true, true);
        // Deeper levels would blend neighbouring glyphs across the atlas padding.
        slot->Bind(0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, FontAtlas::kMaxMipLevel);
        // The atlas is oversampled across, which alone would pick a level one step too blurry.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -1.0f);
    }
    return *slot;
}

void QuadBatch::Flush() {
    if (_vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _program.Set("uScreen", Vector2(static_cast<float>(_width), static_cast<float>(_height)));
    _program.Set("uTexture", 0);
    (_texture ? _texture : &_white)->Bind(0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    _vertices.clear();
    ++_callsThisBatch;
}

void QuadBatch::End() {
    Flush();
    // Published only here, so drawCalls() keeps the previous total while a new batch is being
    // built.
    _drawCalls = _callsThisBatch;
}

}  // namespace engine
