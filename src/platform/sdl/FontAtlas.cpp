/*
 * Turns TrueType data into one packed coverage bitmap plus a table of glyph quads, and answers
 * glyph, kerning and metric lookups from them. Load reads a file and hands its bytes to Bake; the
 * vector overload wraps them for the shared overload, where the work is done. That one tries
 * growing square atlases until the glyphs fit, crops the unused rows, then derives metrics and
 * quads from the result. Find, Kerning and ToRgba only read what the last successful bake stored,
 * so a bake has to come first.
 */
#include "platform/sdl/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

// A run of consecutive code points: {32, 95} covers 32 to 126.
struct Range {
    uint32_t first;
    uint32_t count;
};

// ASCII, Latin-1, Cyrillic, dashes/quotes/ellipsis, euro.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x400, 96}, {0x2010, 24}, {0x20AC, 1}};
// Largest atlas side tried. Starting from 256 and doubling, that allows five attempts: 256, 512,
// 1024, 2048 and 4096.
constexpr int kMaxAtlas = 4096;

}  // namespace

// Kept after the bake because Kerning still reads the font's tables through `info`, which points
// into `data` rather than owning a copy.
struct FontAtlas::Font {
    std::shared_ptr<const std::vector<uint8_t>> data;  // stb_truetype reads it while the atlas lives
    stbtt_fontinfo info{};
};

// Defined here, where Font is complete: the header only declares it, and unique_ptr needs the full
// type to delete it.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& path, float pixelHeight, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font " + path + ": cannot be read";
        return false;
    }
    std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!Bake(std::move(data), pixelHeight, error)) {
        error = "font " + path + ": " + error;
        return false;
    }
    return true;
}

bool FontAtlas::Bake(std::vector<uint8_t> ttf, float pixelHeight, std::string& error) {
    return Bake(std::make_shared<const std::vector<uint8_t>>(std::move(ttf)), pixelHeight, error);
}

bool FontAtlas::Bake(std::shared_ptr<const std::vector<uint8_t>> ttf, float pixelHeight, std::string& error) {
    auto font = std::make_unique<Font>();
    font->data = std::move(ttf);
    const uint8_t* bytes = font->data ? font->data->data() : nullptr;
    // The emptiness tests come first because stb_truetype reads the bytes without knowing their
    // length. Font index 0 also picks the first face of a collection file.
    if (!bytes || font->data->empty() || stbtt_GetNumberOfFonts(bytes) < 1 ||
        !stbtt_InitFont(&font->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        error = "not a TrueType font";
        return false;
    }
    // Small text gets twice the horizontal resolution, which keeps thin stems smoother at
    // fractional pen positions; the vertical factor stays 1.
    const unsigned oversample = pixelHeight <= 24.0f ? 2 : 1;
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    int size = 256;
    bool done = false;
    // Each attempt starts over with a cleared bitmap and fresh ranges, since a failed packing
    // leaves partial results in both.
    while (!done && size <= kMaxAtlas) {
        _coverage.assign(static_cast<size_t>(size) * size, 0);
        packed.assign(std::size(kRanges), {});
        ranges.clear();
        for (size_t i = 0; i < std::size(kRanges); ++i) {
            // Sized before its address goes into the range below, and zero-filled, so a skipped
            // code point can be recognised later.
            packed[i].resize(kRanges[i].count);
            stbtt_pack_range r{};
            r.font_size = pixelHeight;
            r.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
            r.num_chars = static_cast<int>(kRanges[i].count);
            r.chardata_for_range = packed[i].data();
            ranges.push_back(r);
        }
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, _coverage.data(), size, size, 0, kPadding, nullptr)) break;
        stbtt_PackSetOversampling(&pc, oversample, 1);
        stbtt_PackSetSkipMissingCodepoints(&pc, 1);
        done = stbtt_PackFontRanges(&pc, bytes, 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackEnd(&pc);
        if (!done) size *= 2;
    }
    if (!done) {
        error = "glyphs do not fit in an atlas";
        return false;
    }
    // The glyphs fill the square from its top: the rows below them are cut off (each atlas is
    // kept twice more as a texture, once with mipmaps), to a height that halves evenly down to
    // the deepest mipmap level.
    int used = 0;
    for (const std::vector<stbtt_packedchar>& range : packed)
        for (const stbtt_packedchar& c : range) used = std::max(used, static_cast<int>(c.y1));
    constexpr int kRowStep = 1 << FontAtlas::kMaxMipLevel;
    // Rounds up to a multiple of 4: with 301 rows used, (301 + 4 + 3) / 4 * 4 gives 308. `size` is
    // itself a multiple of 4, so the cap keeps the rule.
    const int rows = std::min(size, (used + kPadding + kRowStep - 1) / kRowStep * kRowStep);
    // Rows lie `size` bytes apart from the top down, so shortening the vector drops only bottom
    // rows and moves no glyph.
    _coverage.resize(static_cast<size_t>(size) * rows);
    _coverage.shrink_to_fit();
    _width = size;
    _height = rows;
    _pixelHeight = pixelHeight;
    _scale = stbtt_ScaleForPixelHeight(&font->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    _ascent = ascent * _scale;
    _descent = descent * _scale;
    _lineGap = gap * _scale;
    _glyphs.clear();
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (uint32_t k = 0; k < kRanges[i].count; ++k) {
            const uint32_t cp = kRanges[i].first + k;
            const stbtt_packedchar& pcd = packed[i][k];
            if (cp != 32 && pcd.x0 == pcd.x1 && pcd.xadvance == 0.0f) continue;  // not in the font
            float x = 0, y = 0;
            stbtt_aligned_quad q;
            // Takes the cropped height, so the v coordinates match the bitmap that is kept. The
            // pen starts at 0, 0, making the quad relative to it.
            stbtt_GetPackedQuad(packed[i].data(), _width, _height, static_cast<int>(k), &x, &y, &q, 0);
            Glyph g;
            g.x0 = q.x0;
            g.x1 = q.x1;
            // stb's y grows downwards, so the sign flips and the ends swap: -10 to 2 becomes -2 to
            // 10. v0 therefore belongs to the top edge, y1.
            g.y0 = -q.y1;
            g.y1 = -q.y0;
            g.u0 = q.s0;
            g.v0 = q.t0;
            g.u1 = q.s1;
            g.v1 = q.t1;
            g.advance = pcd.xadvance;
            _glyphs[cp] = g;
        }
    }
    // Taken once the table is full. The pointer stays good until the next bake clears the table.
    auto q = _glyphs.find('?');
    _fallback = q == _glyphs.end() ? nullptr : &q->second;
    _font = std::move(font);
    return true;
}

// Gives null for an unknown code point when the font has no '?' either.
const Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? _fallback : &it->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    if (!_font) return 0.0f;
    return stbtt_GetCodepointKernAdvance(&_font->info, static_cast<int>(left), static_cast<int>(right)) * _scale;
}

std::vector<uint8_t> FontAtlas::ToRgba() const {
    std::vector<uint8_t> rgba(_coverage.size() * 4);
    for (size_t i = 0; i < _coverage.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = _coverage[i];
    }
    return rgba;
}

}  // namespace engine
