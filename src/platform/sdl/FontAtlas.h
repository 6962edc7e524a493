#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a baked font: its quad around the pen position on the baseline (pixels, y up)
// and its place in the atlas (u right, v down from the atlas's first row).
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // left, bottom, right, top relative to the pen
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates of left/top and right/bottom
    float advance = 0;                     // pen movement to the next glyph
};

// A TrueType font rasterised at one pixel height into a coverage atlas (stb_truetype).
// Holds Latin, Latin-1, Cyrillic and common punctuation.
class FontAtlas {
public:
    // Glyphs lie this many pixels apart, so mipmap levels up to kMaxMipLevel keep them apart.
    static constexpr int kPadding = 4;
    static constexpr int kMaxMipLevel = 2;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a .ttf file and bakes it at `pixelHeight`; false with the reason in `error`.
    bool Load(const std::string& path, float pixelHeight, std::string& error);
    // Bakes font data already in memory.
    bool Bake(std::vector<uint8_t> ttf, float pixelHeight, std::string& error);
    // Bakes font data that other atlases of the same face share (kept, not copied).
    bool Bake(std::shared_ptr<const std::vector<uint8_t>> ttf, float pixelHeight, std::string& error);

    // The glyph of a code point; unknown ones fall back to '?' (null only before a bake).
    const Glyph* Find(uint32_t codepoint) const;
    // Extra advance between two code points.
    float Kerning(uint32_t left, uint32_t right) const;

    float pixelHeight() const { return _pixelHeight; }
    float ascent() const { return _ascent; }    // above the baseline, positive
    float descent() const { return _descent; }  // below the baseline, negative
    float lineGap() const { return _lineGap; }
    // Distance between baselines.
    float lineHeight() const { return _ascent - _descent + _lineGap; }
    int width() const { return _width; }
    int height() const { return _height; }
    // One coverage byte per atlas pixel, rows top to bottom.
    const std::vector<uint8_t>& coverage() const { return _coverage; }
    // The atlas as RGBA: white with the coverage as alpha.
    std::vector<uint8_t> ToRgba() const;

private:
    struct Font;
    std::unique_ptr<Font> _font;
    std::unordered_map<uint32_t, Glyph> _glyphs;
    const Glyph* _fallback = nullptr;
    float _pixelHeight = 0;
    float _scale = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    int _width = 0, _height = 0;
    std::vector<uint8_t> _coverage;
};

}  // namespace engine
