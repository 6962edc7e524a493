/*
 * Turns a string with optional rich text tags into positioned glyph quads. Parse cuts the text
 * into spans of one style, decoding UTF-8 on the way; Layout gives each character a font atlas and
 * an advance, breaks the characters into lines, measures the lines and places the quads in a box
 * with y up. LayoutAround reuses Layout without wrapping and shifts the result around a point.
 * StripTags shares the tag reader with Parse, so both agree on what counts as a tag.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/FontLibrary.h"

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor kColors[] = {
    {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},     {"green", Color(0, 0.5f, 0)},
    {"blue", Color::blue()},   {"yellow", Color(1, 1, 0)}, {"cyan", Color::cyan()},  {"magenta", Color::magenta()},
    {"grey", Color::grey()},   {"gray", Color::grey()},    {"orange", Color(1, 0.647f, 0)},
};

// Accepts exactly 6 or 8 hex digits and leaves out untouched on failure.
bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
    // Six digits get full alpha appended, so both forms are unpacked alike: ff8000 becomes
    // ff8000ff, which is red 1, green 0.502, blue 0, alpha 1.
    if (hex.size() == 6) value = (value << 8) | 0xffu;
    out = Color(((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                (value & 0xff) / 255.0f);
    return true;
}

bool ParseColor(std::string_view v, Color& out) {
    // Quotes are optional, so color="red" and color=red mean the same. Names must match the table
    // exactly, in lower case.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return ParseHex(v.substr(1), out);
    for (const NamedColor& c : kColors)
        if (v == c.name) {
            out = c.color;
            return true;
        }
    return false;
}

// Each vector is a stack whose bottom entry is the base style. Callers push that entry first and
// ApplyTag never pops it, so back() is valid throughout.
struct State {
    std::vector<bool> bold;
    std::vector<Color> color;
    std::vector<float> size;
    int italic = 0;
};

// Reads a tag at text[0] == '<'; returns its length when understood (and applies it), else 0.
size_t ApplyTag(std::string_view text, State& s) {
    size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    std::string_view tag = text.substr(1, end - 1);
    bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    // Without an '=', find returns npos and the whole tag is the name. color=#ff0000 splits into
    // color and #ff0000, and /color has already lost its slash above.
    std::string_view name = tag.substr(0, tag.find('='));
    std::string_view value = tag.size() > name.size() ? tag.substr(name.size() + 1) : std::string_view();
    if (name == "b" && value.empty()) {
        if (closing) {
            // A closing tag too many is still consumed, but the base entry stays on the stack.
            if (s.bold.size() > 1) s.bold.pop_back();
        } else s.bold.push_back(true);
        return end + 1;
    }
    if (name == "i" && value.empty()) {
        s.italic += closing ? -1 : 1;
        return end + 1;
    }
    if (name == "color") {
        if (closing) {
            if (s.color.size() > 1) s.color.pop_back();
            return end + 1;
        }
        Color c;
        // Returns before anything is pushed, so a tag with an unknown colour leaves the state
        // alone and shows up as plain text.
        if (!ParseColor(value, c)) return 0;
        s.color.push_back(c);
        return end + 1;
    }
    if (name == "size") {
        if (closing) {
            if (s.size.size() > 1) s.size.pop_back();
            return end + 1;
        }
        float px = 0;
        // Both 24 and 24px are accepted. What stands before px must be a number from end to end,
        // so 50% is refused.
        std::string_view number = value.substr(0, value.find("px"));
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), px);
        // Written as !(px > 0) so that a NaN is refused along with zero and negative sizes.
        if (ec != std::errc() || ptr != number.data() + number.size() || !(px > 0)) return 0;
        s.size.push_back(px);
        return end + 1;
    }
    return 0;
}

struct Char {
    char32_t cp;
    bool bold;
    Color color;
    float size;
    const FontAtlas* atlas;
    float scale;
    float advance;  // including kerning with the previous glyph of the line
};

// The glyph's own advance without kerning, which Layout adds. A character the atlas lacks takes no
// width.
float Advance(const Char& c) {
    const Glyph* g = c.atlas ? c.atlas->Find(c.cp) : nullptr;
    return g ? g->advance * c.scale : 0.0f;
}

}  // namespace

// A byte that does not start a complete sequence becomes one U+FFFD, and decoding resumes at the
// very next byte. A text cut off after E2 82 therefore gives two replacement characters.
std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow and supplies the top bits. E2 82 AC starts
        // with 2, then 2 << 6 | 2 = 82 hex, then that << 6 | 2C hex = 20AC, the euro sign.
        if ((b & 0xe0) == 0xc0) extra = 1, cp = b & 0x1f;
        else if ((b & 0xf0) == 0xe0) extra = 2, cp = b & 0x0f;
        else if ((b & 0xf8) == 0xf0) extra = 3, cp = b & 0x07;
        bool ok = extra > 0;
        for (size_t k = 1; ok && k <= extra; ++k) {
            if (i + k >= n) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Collects bytes until a tag is understood, then closes the span. "a<b>c</b>" gives "a" in the
// base style and "c" in bold. Cutting at '<' cannot split a character, since that byte never
// occurs inside a UTF-8 sequence.
std::vector<TextSpan> TextLayout::Parse(std::string_view text, const TextStyle& style) {
    State s;
    s.bold.push_back(style.bold);
    s.color.push_back(style.color);
    s.size.push_back(style.fontSize);
    std::vector<TextSpan> spans;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        TextSpan span;
        span.text = DecodeUtf8(pending);
        span.bold = s.bold.back();
        span.color = s.color.back();
        span.size = s.size.back();
        spans.push_back(std::move(span));
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (style.richText && text[i] == '<') {
            State before = s;
            size_t used = ApplyTag(text.substr(i), s);
            if (used) {
                State after = s;
                // ApplyTag has already changed s, but the pending text was written before the tag.
                // The old state is put back for the flush, and the new one then applies to what
                // follows.
                s = before;
                flush();
                s = after;
                i += used;
                continue;
            }
        }
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

// Removes just the tags ApplyTag understands; anything else in angle brackets stays. The starting
// values never reach the output, as only the tag lengths matter.
std::string TextLayout::StripTags(std::string_view text) {
    State s;
    s.bold.push_back(false);
    s.color.push_back(Color::white());
    s.size.push_back(1.0f);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<')
            if (size_t used = ApplyTag(text.substr(i), s)) {
                i += used;
                continue;
            }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

// Works in stages: characters with fonts, line breaks, line metrics, then quads. If a font is
// missing, the result comes back without quads.
TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, Vector2 box, FontLibrary& fonts) {
    TextLayoutResult result;
    // Characters with their fonts, then lines of them.
    std::vector<Char> chars;
    for (const TextSpan& span : Parse(text, style)) {
        const FontAtlas* atlas = fonts.Get(span.bold, span.size);
        if (!atlas) return result;
        // The atlas may be made at another height than was asked for: size 30 from an atlas of
        // height 40 gives a scale of 0.75.
        const float scale = span.size / atlas->pixelHeight();
        for (char32_t cp : span.text) {
            // Dropping the carriage return makes "\r\n" a single line break.
            if (cp == '\r') continue;
            chars.push_back({cp, span.bold, span.color, span.size, atlas, scale, 0.0f});
        }
    }
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) into chars
    const bool wrap = style.wrap && box.x > 0.0f;
    size_t begin = 0;
    float x = 0.0f;
    // SIZE_MAX means the current line has no space yet. A word wider than the box then runs over
    // the edge instead of being split.
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < chars.size(); ++i) {
        Char& c = chars[i];
        if (c.cp == '\n') {
            // The range stops before the newline, so the newline is never measured or drawn.
            lines.emplace_back(begin, i);
            begin = i + 1;
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        // Kerning applies only between neighbours on the same line that share an atlas, as the
        // pair values belong to one font.
        float kern = i > begin ? chars[i - 1].atlas == c.atlas ? c.atlas->Kerning(chars[i - 1].cp, c.cp) * c.scale : 0.0f
                               : 0.0f;
        c.advance = Advance(c) + kern;
        // With characters 10 wide and a box of 100, "aaa bbb ccc" reaches 110 at the last c and
        // breaks at the second space, leaving "ccc" with x = 30. Spaces never trigger a break, and
        // 0.01 absorbs rounding.
        if (wrap && c.cp != ' ' && x + c.advance > box.x + 0.01f && lastSpace != SIZE_MAX) {
            // Break at the last space; the words after it start the next line.
            lines.emplace_back(begin, lastSpace);
            begin = lastSpace + 1;
            x = 0.0f;
            // The moved characters are measured again, because the first of them no longer has a
            // neighbour to kern with. This includes character i, hence the continue below.
            for (size_t k = begin; k <= i; ++k) {
                chars[k].advance = Advance(chars[k]) +
                                   (k > begin && chars[k - 1].atlas == chars[k].atlas
                                        ? chars[k].atlas->Kerning(chars[k - 1].cp, chars[k].cp) * chars[k].scale
                                        : 0.0f);
                x += chars[k].advance;
            }
            lastSpace = SIZE_MAX;
            for (size_t k = begin; k <= i; ++k)
                if (chars[k].cp == ' ') lastSpace = k;
            continue;
        }
        if (c.cp == ' ') lastSpace = i;
        x += c.advance;
    }
    // Added even for empty text, so there is at least one line and metrics.back() below is valid.
    lines.emplace_back(begin, chars.size());

    // Line metrics: the tallest font of each line sets its height.
    const FontAtlas* base = fonts.Get(style.bold, style.fontSize);
    if (!base) return result;
    const float baseScale = style.fontSize / base->pixelHeight();
    struct LineMetrics {
        float width, ascent, descent, height;
    };
    std::vector<LineMetrics> metrics;
    float total = 0.0f;
    for (auto [b, e] : lines) {
        // Starting from the base font gives an empty line its height. Larger spans raise the
        // values and smaller ones cannot lower them; descent is taken with min because it lies
        // below the baseline.
        LineMetrics m{0.0f, base->ascent() * baseScale, base->descent() * baseScale,
                      base->lineHeight() * baseScale * style.lineSpacing};
        for (size_t k = b; k < e; ++k) {
            m.width += chars[k].advance;
            m.ascent = std::max(m.ascent, chars[k].atlas->ascent() * chars[k].scale);
            m.descent = std::min(m.descent, chars[k].atlas->descent() * chars[k].scale);
            m.height = std::max(m.height, chars[k].atlas->lineHeight() * chars[k].scale * style.lineSpacing);
        }
        // Trailing spaces take no room at the end of a line.
        for (size_t k = e; k > b && chars[k - 1].cp == ' '; --k) m.width -= chars[k - 1].advance;
        metrics.push_back(m);
        total += m.height;
    }
    // The last line needs no gap below it.
    const float textHeight = total - (metrics.back().height - (metrics.back().ascent - metrics.back().descent));

    // Relies on TextAlign being numbered in rows of three from the upper left: value 5 is column
    // 2, row 1, the middle right.
    const int column = static_cast<int>(style.align) % 3;
    const int row = static_cast<int>(style.align) / 3;
    // With a box 100 high and text 40 high, top is 100, 70 or 40, and in the last case the text
    // ends at y = 0.
    float top = row == 0 ? box.y : row == 1 ? box.y * 0.5f + textHeight * 0.5f : textHeight;
    result.lines = static_cast<int>(lines.size());
    result.height = textHeight;
    float lineTop = top;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LineMetrics& m = metrics[li];
        // A line of 60 in a box of 100 starts at 0, 20 or 40. A line wider than the box gets a
        // negative start when centred or right aligned.
        float penX = column == 0 ? 0.0f : column == 1 ? (box.x - m.width) * 0.5f : box.x - m.width;
        const float baseline = lineTop - m.ascent;
        result.width = std::max(result.width, m.width);
        result.lineWidths.push_back(m.width);
        for (size_t k = lines[li].first; k < lines[li].second; ++k) {
            const Char& c = chars[k];
            const Glyph* g = c.atlas->Find(c.cp);
            // c.advance is kerning plus glyph width. Taking the width off leaves the kerning,
            // which must move the pen before the quad is placed; the width itself follows after
            // it.
            penX += c.advance - (g ? g->advance * c.scale : 0.0f);  // kerning first
            // Glyphs without an area and spaces get no quad but still move the pen.
            if (g && g->x1 > g->x0 && c.cp != ' ') {
                result.quads.push_back({penX + g->x0 * c.scale, baseline + g->y0 * c.scale, penX + g->x1 * c.scale,
                                        baseline + g->y1 * c.scale, g->u0, g->v0, g->u1, g->v1, c.color, c.atlas,
                                        static_cast<int>(li)});
            }
            penX += g ? g->advance * c.scale : 0.0f;
        }
        lineTop -= m.height;
    }
    return result;
}

TextLayoutResult TextLayout::LayoutAround(std::string_view text, const TextStyle& style, int lineAlign,
                                          FontLibrary& fonts) {
    TextStyle left = style;
    left.align = TextAlign::UpperLeft;
    left.wrap = false;
    // With a zero box and upper left alignment, the text starts at the origin and runs right and
    // down to -r.height, which the shifts below assume.
    TextLayoutResult r = Layout(text, left, {0, 0}, fonts);
    const int column = static_cast<int>(style.align) % 3;
    const int row = static_cast<int>(style.align) / 3;
    // The alignment chooses which point of the text block lands on the origin: column 1 moves it
    // left by half its width, and row 1 moves it up by half its height.
    const float dx = -r.width * (column * 0.5f);
    const float dy = r.height * (row * 0.5f);
    const float share = std::clamp(lineAlign, 0, 2) * 0.5f;
    for (GlyphQuad& q : r.quads) {
        // Lines are aligned among themselves within the widest one. With a width of 100, a line of
        // 60 and lineAlign 1, the shift is 40 * 0.5 = 20.
        const float lineShift = (r.width - r.lineWidths[static_cast<size_t>(q.line)]) * share;
        q.x0 += dx + lineShift;
        q.x1 += dx + lineShift;
        q.y0 += dy;
        q.y1 += dy;
    }
    return r;
}

}  // namespace engine
