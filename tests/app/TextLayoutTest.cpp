/*
 * Checks how marked-up text becomes positioned glyphs, from the parser through layout down to the
 * baked font atlases. The parsing and decoding tests call static functions on plain strings and
 * need no font. The fixture tests share one FontLibrary, which hands out an atlas for a weight and
 * size, and the layout turns text into quads that refer to such an atlas. They are skipped when
 * the regular face cannot be loaded. The last two tests cover failure: absent font files and bytes
 * that are not a font.
 */
#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/FontLibrary.h"

using namespace engine;

namespace {

// Maps each code point above 0x7F to a single '?', so the result has one char per code point.
// Comparisons through it are only exact for ASCII text.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else out += "?";
    }
    return out;
}

TEST(TextLayoutParse, TagsSplitTheTextIntoRunsOfOneLook) {
    TextStyle style;
    style.color = Color::white();
    style.fontSize = 20;
    auto spans = TextLayout::Parse("<b>Inspector</b>: run <color=#ff0000>now</color> <size=40>!</size>", style);
    // The lone space between </color> and <size=40> is a run of its own, which makes five:
    // "Inspector", ": run ", "now", " " and "!".
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(Utf8(spans[0].text), "Inspector");
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(Utf8(spans[1].text), ": run ");
    EXPECT_FALSE(spans[1].bold);
    EXPECT_EQ(Utf8(spans[2].text), "now");
    EXPECT_FLOAT_EQ(spans[2].color.r, 1.0f);
    EXPECT_FLOAT_EQ(spans[2].color.g, 0.0f);
    EXPECT_EQ(Utf8(spans[3].text), " ");
    // Green was 0 inside the red run, so 1 here shows that the closing tag restored the style's
    // white.
    EXPECT_FLOAT_EQ(spans[3].color.g, 1.0f);
    EXPECT_FLOAT_EQ(spans[4].size, 40.0f);
}

TEST(TextLayoutParse, UnknownOrBrokenTagsStayAsTextAndUnbalancedClosingTagsAreHarmless) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // A tag counts only when its name and its value both parse. With a bad value such as blurple,
    // 0 or #12 the opening tag stays visible, yet its closing tag is still swallowed, so
    // "<color=#12>x</color>" shows as "<color=#12>x".
    for (Case c : {Case{"a <u>b</u>", "a <u>b</u>"}, Case{"1 < 2", "1 < 2"}, Case{"x <b", "x <b"},
                   Case{"<color=blurple>x</color>", "<color=blurple>x"}, Case{"</b>x</b>", "x"},
                   Case{"<i>slanted</i>", "slanted"}, Case{"<size=0>x</size>", "<size=0>x"},
                   Case{"<color=#12>x</color>", "<color=#12>x"}}) {
        EXPECT_EQ(TextLayout::StripTags(c.text), c.visible) << c.text;
    }
}

TEST(TextLayoutParse, RichTextOffKeepsTagsVerbatim) {
    TextStyle style;
    style.richText = false;
    auto spans = TextLayout::Parse("<b>x</b>", style);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(Utf8(spans[0].text), "<b>x</b>");
    EXPECT_FALSE(spans[0].bold);
}

TEST(TextLayoutParse, ColoursByNameAndWithAlpha) {
    TextStyle style;
    auto spans = TextLayout::Parse("<color=red>a</color><color=#00ff0080>b</color>", style);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_FLOAT_EQ(spans[0].color.r, 1.0f);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 = 0.502, hence the tolerance.
    EXPECT_NEAR(spans[1].color.a, 0.5f, 0.01f);
}

TEST(TextLayoutUtf8, DecodesMultiByteAndReplacesBadBytes) {
    // One sequence of each length: a plain ASCII byte, then two, three and four bytes.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x2026, 0x1F600}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3"), (std::u32string{0xFFFD}));
    // The literal is split because a hex escape takes in every hex digit after it, and 'a' is one;
    // the same goes for "b" below.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
    // A cut-off sequence costs one U+FFFD per byte, not one for the whole: E2 and 80 give two, and
    // decoding resumes at 'b', which is not lost.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x80" "b"), (std::u32string{0xFFFD, 0xFFFD, U'b'}));
}

// Skipping in SetUp keeps the test body from running, so the tests below can use the regular 20 px
// atlas without checking it for null.
class TextLayoutFonts : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        if (!fonts.Get(false, 20)) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    TextLayoutResult Lay(const std::string& text, TextAlign align, Vector2 box, bool wrap = true) {
        TextStyle s;
        s.fontSize = 20;
        s.align = align;
        s.wrap = wrap;
        return TextLayout::Layout(text, s, box, fonts);
    }
    FontLibrary fonts;
};

TEST_F(TextLayoutFonts, BakedFontsHoldLatinCyrillicAndPunctuation) {
    const FontAtlas* atlas = fonts.Get(false, 20);
    for (uint32_t cp : {uint32_t('A'), uint32_t('z'), 0xE9u, 0x416u, 0x2026u}) {
        const Glyph* g = atlas->Find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_GT(g->advance, 0.0f) << cp;
        // Find answers with the '?' glyph for a code point that was not baked, so a non-null
        // result alone proves nothing; the pointer must differ from the fallback's.
        EXPECT_NE(g, atlas->Find('?')) << cp;
    }
    EXPECT_EQ(atlas->Find(0x4E2D), atlas->Find('?'));  // not baked: falls back
    EXPECT_GT(atlas->ascent(), 0.0f);
    EXPECT_LT(atlas->descent(), 0.0f);
}

TEST_F(TextLayoutFonts, AtlasesKeepOnlyTheRowsTheirGlyphsFillAndEachGlyphPointsAtItsInk) {
    for (float size : {20.0f, 48.0f, 64.0f}) {
        const FontAtlas* atlas = fonts.Get(false, size);
        ASSERT_NE(atlas, nullptr) << size;
        const int w = atlas->width(), h = atlas->height();
        EXPECT_LT(h, w) << size;  // the square the glyphs were packed in, cut below them
        // Each mip level halves the height, so it must divide by two kMaxMipLevel times for every
        // level to have whole rows.
        EXPECT_EQ(h % (1 << FontAtlas::kMaxMipLevel), 0) << size;
        ASSERT_EQ(atlas->coverage().size(), static_cast<size_t>(w) * h) << size;
        for (uint32_t cp : {uint32_t('A'), uint32_t('g'), 0x416u, 0x20ACu}) {
            const Glyph* g = atlas->Find(cp);
            ASSERT_NE(g, nullptr) << cp;
            // Must be an ASSERT: the loop below turns v1 into a row index, and a value above 1
            // would read past the end of coverage().
            ASSERT_LE(g->v1, 1.0f) << size << " " << cp;
            int ink = 0;
            for (int y = static_cast<int>(g->v0 * h); y < static_cast<int>(g->v1 * h); ++y)
                for (int x = static_cast<int>(g->u0 * w); x < static_cast<int>(g->u1 * w); ++x)
                    ink += atlas->coverage()[static_cast<size_t>(y) * w + x] > 128;
            // Counts texels above half coverage inside the glyph's rectangle. At 20 px more than
            // 20 are needed, which a rectangle pointing at blank atlas space would not reach.
            EXPECT_GT(ink, static_cast<int>(size)) << size << " " << cp;
        }
    }
}

TEST_F(TextLayoutFonts, BoldTextUsesTheBoldFaceWhichIsWider) {
    TextStyle s;
    s.fontSize = 20;
    auto regular = TextLayout::Layout("Dead Line", s, {0, 0}, fonts);
    auto bold = TextLayout::Layout("<b>Dead Line</b>", s, {0, 0}, fonts);
    ASSERT_FALSE(bold.quads.empty());
    // Each quad names the atlas it samples, so different pointers mean the two texts were drawn
    // from different bakes.
    EXPECT_NE(bold.quads[0].atlas, regular.quads[0].atlas);
    EXPECT_GT(bold.width, regular.width);
}

TEST_F(TextLayoutFonts, SizesBakeAtTheNearestLargerSize) {
    // Sizes round up to the next step (10 to 12, 25 to 32), an exact step stays as it is, and
    // anything past the largest is held at 64.
    EXPECT_FLOAT_EQ(FontLibrary::BakeSize(10), 12);
    EXPECT_FLOAT_EQ(FontLibrary::BakeSize(24), 24);
    EXPECT_FLOAT_EQ(FontLibrary::BakeSize(25), 32);
    EXPECT_FLOAT_EQ(FontLibrary::BakeSize(200), 64);
    // Text of 40 px drawn from the 48 px bake is 40 px tall, not 48.
    TextStyle s;
    s.fontSize = 40;
    auto big = TextLayout::Layout("H", s, {0, 0}, fonts);
    s.fontSize = 20;
    auto small = TextLayout::Layout("H", s, {0, 0}, fonts);
    ASSERT_EQ(big.quads.size(), 1u);
    // Heights follow the requested sizes, 40 / 20 = 2. A 48 px glyph against a 20 px one would
    // give 2.4, outside the tolerance.
    EXPECT_NEAR((big.quads[0].y1 - big.quads[0].y0) / (small.quads[0].y1 - small.quads[0].y0), 2.0f, 0.15f);
}

TEST_F(TextLayoutFonts, AlignmentPlacesTheTextInItsBox) {
    const Vector2 box(300, 100);
    struct Case {
        TextAlign align;
        float left, bottom;  // expected position of the text block (NaN: not checked)
    };
    auto left = Lay("Play", TextAlign::UpperLeft, box);
    // The block's own size does not depend on its alignment, so one layout supplies w and h for
    // all cases. Y grows upwards: text at the top of the 100-high box has its bottom at 100 - h.
    const float w = left.width, h = left.height;
    for (Case c : {Case{TextAlign::UpperLeft, 0, 100 - h}, Case{TextAlign::MiddleCenter, (300 - w) / 2, (100 - h) / 2},
                   Case{TextAlign::LowerRight, 300 - w, 0}, Case{TextAlign::UpperCenter, (300 - w) / 2, 100 - h},
                   Case{TextAlign::MiddleLeft, 0, (100 - h) / 2}}) {
        auto r = Lay("Play", c.align, box);
        // The starting values lie far outside the box, so a layout without quads fails the minX
        // check instead of passing unnoticed.
        float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : r.quads) {
            minX = std::min(minX, q.x0);
            minY = std::min(minY, q.y0);
            maxY = std::max(maxY, q.y1);
        }
        // Ink rarely starts exactly at the pen position, hence 3 px of slack. Vertically the
        // glyphs need only lie within the block, as they do not fill the line height.
        EXPECT_NEAR(minX, c.left, 3.0f) << static_cast<int>(c.align);
        EXPECT_GE(minY, c.bottom - 1.0f) << static_cast<int>(c.align);
        EXPECT_LE(maxY, c.bottom + h + 1.0f) << static_cast<int>(c.align);
    }
}

TEST_F(TextLayoutFonts, LongTextWrapsAtSpacesToTheBoxWidth) {
    const std::string text = "the train leaves the platform at midnight";
    auto one = Lay(text, TextAlign::UpperLeft, {2000, 100});
    EXPECT_EQ(one.lines, 1);
    // The box is derived from the measured one-line width, so the test holds for any font metrics:
    // text 2.5 boxes wide cannot fit on fewer than three lines.
    auto wrapped = Lay(text, TextAlign::UpperLeft, {one.width / 2.5f, 100});
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, one.width / 2.5f + 0.5f);
    auto unwrapped = Lay(text, TextAlign::UpperLeft, {one.width / 2.5f, 100}, false);
    EXPECT_EQ(unwrapped.lines, 1);
    // Spaces are not drawn: the glyph count is the letter count either way.
    EXPECT_EQ(wrapped.quads.size(), one.quads.size());
}

TEST_F(TextLayoutFonts, NewlinesBreakLinesAndAWordWiderThanTheBoxStaysWhole) {
    // Even a box of zero width gives exactly two lines here: the break comes from the newline, not
    // from wrapping.
    auto two = Lay("a\nb", TextAlign::UpperLeft, {0, 0});
    EXPECT_EQ(two.lines, 2);
    auto word = Lay("Supercalifragilistic", TextAlign::UpperLeft, {20, 100});
    EXPECT_EQ(word.lines, 1);
    EXPECT_GT(word.width, 20.0f);
}

TEST_F(TextLayoutFonts, EmptyTextHasNoGlyphs) {
    auto r = Lay("", TextAlign::MiddleCenter, {100, 100});
    EXPECT_TRUE(r.quads.empty());
    EXPECT_EQ(r.width, 0.0f);
}

TEST(FontLibrary, MissingFontFilesAreReportedOnceAndTextIsSkipped) {
    Debug::SetEcho(false);
    // Lines logged by earlier tests would otherwise be counted below.
    Debug::ClearLines();
    FontLibrary fonts({"/nonexistent-font-folder"});
    EXPECT_EQ(fonts.Get(false, 20), nullptr);
    EXPECT_EQ(fonts.Get(false, 30), nullptr);
    EXPECT_EQ(fonts.Get(true, 30), nullptr);
    int lines = 0;
    for (const LogLine& l : Debug::Lines()) lines += l.message.find("not found") != std::string::npos ? 1 : 0;
    // Three requests, two reports: the regular face fails at 20 and again at 30 but is logged
    // once, and the bold face adds its own line.
    EXPECT_EQ(lines, 2);  // one per face
    TextStyle s;
    // Layout has to cope with the null atlas that Get returns here, and yields no quads.
    EXPECT_TRUE(TextLayout::Layout("x", s, {0, 0}, fonts).quads.empty());
}

TEST(FontAtlas, DataThatIsNotAFontIsRefused) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Bake({1, 2, 3, 4, 5, 6, 7, 8}, 20, error));
    EXPECT_FALSE(error.empty());
    // An atlas whose bake failed has no '?' glyph to fall back on either, so Find returns null.
    EXPECT_EQ(atlas.Find('a'), nullptr);
}

}  // namespace
