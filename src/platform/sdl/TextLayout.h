#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class FontAtlas;
class FontLibrary;

// Where text sits in its box.
enum class TextAlign {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// How a text is drawn.
struct TextStyle {
    float fontSize = 14.0f;                 // pixels (or world units per em for 3D text)
    Color color = Color::white();           // colour of text outside colour tags
    TextAlign align = TextAlign::UpperLeft; // placement in the box
    bool bold = false;                      // the whole text bold
    bool richText = true;                   // read <b>, <i>, <color=...>, <size=...> tags
    bool wrap = true;                       // break lines at spaces to fit the box width
    float lineSpacing = 1.0f;               // multiple of the font's line height
};

// A run of text with one look, after the tags are read.
struct TextSpan {
    std::u32string text;
    bool bold = false;
    Color color;
    float size = 14.0f;
};

// One glyph to draw: its quad (relative to the box's bottom-left corner, y up), its atlas
// coordinates and colour.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    Color color;
    const FontAtlas* atlas;
    int line;  // which line it is on, from 0 at the top
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
    std::vector<float> lineWidths;  // one per line
};

// Rich text parsing and line layout for UI labels and 3D text.
class TextLayout {
public:
    // Splits a UTF-8 text into runs by its tags; unknown or malformed tags stay as text.
    static std::vector<TextSpan> Parse(std::string_view text, const TextStyle& style);
    // The text with every tag that Parse understands removed.
    static std::string StripTags(std::string_view text);
    // Places the glyphs of a text in a box of `box` pixels (a zero box aligns around its origin).
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, Vector2 box, FontLibrary& fonts);
    // Places a text around a point, as a label in the world: `style.align` says which point of the
    // text block sits at the origin, `lineAlign` (0 left, 1 centre, 2 right) how the lines line up.
    static TextLayoutResult LayoutAround(std::string_view text, const TextStyle& style, int lineAlign, FontLibrary& fonts);
    // Decodes UTF-8; bad bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace engine
