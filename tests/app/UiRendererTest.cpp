/*
 * Checks the UI renderer at two levels. The first tests need no window: they call the static
 * geometry functions for filled and sliced images, and the border parser, and compare numbers. The
 * rest build canvases in code, draw them into a small window through the GL renderer and read the
 * pixels back. In those, Draw produces a frame and keeps it, and At samples that same frame, so a
 * change to a widget shows only after another Draw.
 */
#include "platform/sdl/UiRenderer.h"

#include <cmath>
#include <memory>

#include "EngineTest.h"
#include "GlTestWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"

using namespace engine;
using apptest::Rgba;

namespace {

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// The absolute value makes the winding irrelevant, which matters because clockwise and
// counter-clockwise fills are both measured. The unit square gives 1, and fewer than three points
// give 0.
float Area(const std::vector<Vector2>& p) {
    if (p.size() < 3) return 0.0f;
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

TEST(UiFillShape, CoversTheFilledShareOfTheSquareForEveryMethodAndOrigin) {
    // Radial fills sweep an angle, so their area follows the amount exactly where the square's
    // symmetry says so: halves for every method, octants for the full circle.
    for (int method = 0; method <= 4; ++method)
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false}) {
                if (method <= 1 && origin > 1) continue;  // linear fills have two origins
                // The other two methods are compared only at half and full. A sweep about a corner
                // shows why: a quarter of the right angle is 22.5 degrees, which covers tan(22.5)
                // / 2 = 0.207 of the square and not 0.25.
                const bool exact = method <= 1 || method == 4;
                float previous = 0.0f;
                for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
                    auto shape = UiRenderer::FillShape(method, origin, clockwise, amount);
                    const float area = Area(shape);
                    if (exact || amount == 0.5f || amount == 1.0f) {
                        EXPECT_NEAR(area, amount, 0.005f) << "method " << method << " origin " << origin << " cw "
                                                          << clockwise << " amount " << amount;
                    }
                    // Holds for the inexact methods too: more fill must always cover more. As
                    // previous starts at 0, the smallest amount must already yield a real polygon.
                    EXPECT_GT(area, previous) << "method " << method << " origin " << origin << " amount " << amount;
                    previous = area;
                    // The shape is in unit coordinates, so a point outside 0..1 would draw beyond
                    // the image's rectangle.
                    for (Vector2 p : shape) {
                        EXPECT_GE(p.x, -1e-5f);
                        EXPECT_LE(p.x, 1 + 1e-5f);
                        EXPECT_GE(p.y, -1e-5f);
                        EXPECT_LE(p.y, 1 + 1e-5f);
                    }
                }
            }
    EXPECT_TRUE(UiRenderer::FillShape(4, 0, true, 0.0f).empty());
}

TEST(UiSlice, EdgesKeepTheirSizeWhateverTheStretchAndShrinkAlikeWhenTheyDoNotFit) {
    struct Case {
        float length, before, after;
        float expect[4];
    };
    // A 64-pixel sprite with 16-pixel edges over rectangles of many widths.
    for (const Case& c : {Case{940, 16, 16, {0, 16, 924, 940}}, Case{64, 16, 16, {0, 16, 48, 64}},
                          Case{32, 16, 16, {0, 16, 16, 32}}, Case{20, 16, 16, {0, 10, 10, 20}},
                          Case{100, 30, 10, {0, 30, 90, 100}}, Case{20, 30, 10, {0, 15, 15, 20}}}) {
        // The arguments are the start and length of the axis, the two edge widths, the texture
        // range, and the edges' shares of the texture. Here 16 of 64 pixels is 0.25. The result
        // holds four cuts, the outer ends and the two inner borders, as positions and as texture
        // coordinates.
        const UiRenderer::SliceAxis a = UiRenderer::Slice(0, c.length, c.before, c.after, 0.0f, 1.0f, 0.25f, 0.25f);
        // When the edges do not fit, both shrink by the same factor: 30 + 10 = 40 over a length of
        // 20 gives 0.5, so they become 15 and 5. The inner cuts then meet at 15 and the middle is
        // empty.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.pos[i], c.expect[i], 1e-4f) << c.length << " " << i;
        // The texture's edges stay where the sprite has them: no corner is ever stretched.
        EXPECT_FLOAT_EQ(a.uv[1], 0.25f);
        EXPECT_FLOAT_EQ(a.uv[2], 0.75f);
    }
    // A rectangle that starts at a negative position and a sprite in the second half of its
    // texture: the first inner cut is -470 + 16 = -454, and the coordinates run from 0.5 to 1
    // instead of 0 to 1.
    const UiRenderer::SliceAxis shifted = UiRenderer::Slice(-470, 940, 16, 16, 0.5f, 1.0f, 0.125f, 0.125f);
    EXPECT_FLOAT_EQ(shifted.pos[0], -470.0f);
    EXPECT_FLOAT_EQ(shifted.pos[1], -454.0f);
    EXPECT_FLOAT_EQ(shifted.uv[0], 0.5f);
    EXPECT_FLOAT_EQ(shifted.uv[3], 1.0f);
}

TEST(SpriteBorderFile, ReadsFourWidthsAndRefusesAnythingElse) {
    SpriteBorder b;
    std::string error;
    // The order in the file is left, bottom, right, top; four different numbers make any mix-up
    // show.
    ASSERT_TRUE(Sprite::ParseBorder("12 10 8 6\n", b, error)) << error;
    EXPECT_FLOAT_EQ(b.left, 12);
    EXPECT_FLOAT_EQ(b.bottom, 10);
    EXPECT_FLOAT_EQ(b.right, 8);
    EXPECT_FLOAT_EQ(b.top, 6);
    // In turn: nothing at all, too few, too many, not numbers, and a negative width.
    for (const char* bad : {"", "12 10 8", "12 10 8 6 4", "a b c d", "1 -2 3 4"}) {
        SpriteBorder kept = b;
        EXPECT_FALSE(Sprite::ParseBorder(bad, kept, error)) << bad;
        EXPECT_FALSE(error.empty());
        EXPECT_FLOAT_EQ(kept.left, 12) << bad;  // a bad file changes nothing
    }
}

TEST(UiFillShape, StartsAtItsOriginAndRunsInItsDirection) {
    // Horizontal from the right: the filled part hugs the right edge.
    auto right = UiRenderer::FillShape(0, 1, true, 0.3f);
    // A fill of 0.3 from the right covers x from 1 - 0.3 = 0.7 up to 1.
    for (Vector2 p : right) EXPECT_GE(p.x, 0.7f - 1e-5f);
    // Radial 360 from the bottom, clockwise, a quarter: the bottom-left quadrant.
    auto quarter = UiRenderer::FillShape(4, 0, true, 0.25f);
    for (Vector2 p : quarter) {
        EXPECT_LE(p.x, 0.5f + 1e-4f);
        EXPECT_LE(p.y, 0.5f + 1e-4f);
    }
    // Counter-clockwise the same quarter is the bottom-right one.
    auto other = UiRenderer::FillShape(4, 0, false, 0.25f);
    for (Vector2 p : other) EXPECT_GE(p.x, 0.5f - 1e-4f);
}

constexpr int kW = 200;
constexpr int kH = 100;

// Canvases built in code, drawn into a hidden window.
class UiRendererTest : public test::EngineTest {
protected:
    // The order matters: the window supplies the OpenGL context that Init needs, and the scene and
    // UI renderers are built on the initialised renderer. The screen size matches the window, so
    // canvas units and pixels agree in the tests.
    void SetUp() override {
        test::EngineTest::SetUp();
        window = std::make_unique<apptest::GlTestWindow>(kW, kH);
        if (!window->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << window->error();
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        scene = std::make_unique<SceneRenderer>(renderer, fonts);
        ui = std::make_unique<UiRenderer>(renderer.ui(), fonts, *scene);
        Screen::SetSize(kW, kH);
        canvas = MakeCanvas("Canvas", 0);
    }
    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    }
    // A widget whose rectangle spans pixels [x0, x1) x [y0, y1) of the screen (origin bottom left).
    GameObject* Widget(GameObject* parent, const std::string& name, float x0, float y0, float x1, float y1) {
        GameObject* go = GameObject::Create(name, parent->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        // With both anchors and the pivot at the parent's bottom left corner, the anchored
        // position is simply the widget's own corner and the size delta its full size: x from 10
        // to 50 gives position 10 and width 40.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({x1 - x0, y1 - y0});
        rt->SetAnchoredPosition({x0, y0});
        return go;
    }
    Image* ImageAt(GameObject* parent, const std::string& name, float x0, float y0, float x1, float y1, Color c) {
        Image* image = Widget(parent, name, x0, y0, x1, y1)->AddComponent<Image>();
        image->color = c;
        return image;
    }
    // Runs one whole frame and returns a single pixel of it. Layout is brought up to date after
    // the step and before drawing, so that rectangles set by the test are in place. The full image
    // stays in pixels for At, which is why several tests call Draw(0, 0) and ignore its result.
    Rgba Draw(int x, int y) {
        Step();
        UISystem::current()->UpdateLayout();
        renderer.BeginFrame(kW, kH);
        ui->Draw(kW, kH);
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(pixels, w, h));
        return At(x, y);
    }
    // Reads the last frame drawn, so it must not be called before the first Draw.
    Rgba At(int x, int y) const { return apptest::PixelAt(pixels, kW, kH, x, y); }

    // Members are destroyed in reverse order: the UI and scene renderers go before the fonts and
    // the GL renderer they refer to, and the window with its context goes last. Keep it first.
    std::unique_ptr<apptest::GlTestWindow> window;
    GlRenderer renderer;
    FontLibrary fonts;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    GameObject* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRendererTest, ImagesFillTheirRectanglesInScreenPixels) {
    ImageAt(canvas, "Red", 10, 20, 50, 60, Color(1, 0, 0));
    Rgba inside = Draw(30, 40);
    EXPECT_GT(inside.r, 250);
    EXPECT_EQ(At(30, 65).r, 0);
    EXPECT_EQ(At(55, 40).r, 0);
    // The lower bounds belong to the rectangle: pixel (10, 20) is lit and (9, 19) is not.
    EXPECT_GT(At(10, 20).r, 250);
    EXPECT_EQ(At(9, 19).r, 0);
}

TEST_F(UiRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    ImageAt(canvas, "Under", 0, 0, 100, 100, Color(1, 0, 0));
    ImageAt(canvas, "Over", 50, 0, 100, 100, Color(0, 1, 0));
    GameObject* top = MakeCanvas("Top", 5);
    ImageAt(top, "Cover", 0, 0, 25, 100, Color(0, 0, 1));
    Draw(0, 0);
    // Each column tests one rule: x = 40 has red alone, x = 75 has green over red by sibling
    // order, and x = 10 has blue over red because canvas order 5 beats 0.
    EXPECT_GT(At(40, 50).r, 250);
    EXPECT_GT(At(75, 50).g, 250);
    EXPECT_GT(At(10, 50).b, 250);
    // Moving the red canvas above the blue one puts its widgets on top.
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    Draw(0, 0);
    EXPECT_GT(At(10, 50).r, 250);
}

TEST_F(UiRendererTest, InactiveWidgetsDisabledGraphicsAndGroupsAlphaAreRespected) {
    Image* image = ImageAt(canvas, "Panel", 0, 0, 100, 100, Color(1, 1, 1));
    EXPECT_GT(Draw(50, 50).r, 250);
    image->SetEnabled(false);
    EXPECT_EQ(Draw(50, 50).r, 0);
    image->SetEnabled(true);
    image->gameObject()->SetActive(false);
    EXPECT_EQ(Draw(50, 50).r, 0);
    image->gameObject()->SetActive(true);
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // White at half alpha over the black background: 255 * 0.5 = 127.5.
    EXPECT_NEAR(Draw(50, 50).r, 128, 3);
}

TEST_F(UiRendererTest, SpritesShowTheirPartOfTheTexture) {
    // A 2x1 texture: red on the left, green on the right; the sprite takes the right texel.
    Texture2D* texture = Texture2D::Create("Strip", 2, 1);
    texture->SetPixel(0, 0, Color(1, 0, 0));
    texture->SetPixel(1, 0, Color(0, 1, 0));
    // Point filtering keeps the red neighbour from blending into the green texel near their shared
    // edge.
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    Image* image = ImageAt(canvas, "Icon", 0, 0, 100, 100, Color::white());
    image->sprite = Sprite::Create(texture, Rect(1, 0, 1, 1));
    Rgba c = Draw(50, 50);
    EXPECT_LT(c.r, 5);
    EXPECT_GT(c.g, 250);
}

TEST_F(UiRendererTest, SlicedImagesKeepTheirBorderAtItsSizeAndStretchTheMiddle) {
    // A 4x4 texture: a red frame one texel wide around green; the border is that frame.
    Texture2D* texture = Texture2D::Create("Frame", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, (x == 0 || y == 0 || x == 3 || y == 3) ? Color(1, 0, 0) : Color(0, 1, 0));
    texture->filterMode = FilterMode::Point;
    texture->Apply();
    Sprite* sprite = Sprite::Create(texture);
    // Border widths are in texels, one on each side, so the green middle is 2 by 2.
    sprite->border = {1, 1, 1, 1};
    Image* image = ImageAt(canvas, "Panel", 0, 0, 200, 100, Color::white());
    image->sprite = sprite;
    image->type = ImageType::Sliced;
    // The multiplier divides the border's size: 1 texel / 0.1 = 10 pixels.
    image->pixelsPerUnitMultiplier = 0.1f;  // a 10-pixel frame
    Draw(100, 50);
    EXPECT_GT(At(5, 50).r, 250);    // inside the left edge
    EXPECT_GT(At(100, 95).r, 250);  // inside the top edge
    EXPECT_GT(At(15, 50).g, 250);   // just past the edge: the middle
    EXPECT_GT(At(100, 50).g, 250);
    // Stretched whole, the same sprite's frame would be 50 pixels wide.
    image->type = ImageType::Simple;
    EXPECT_GT(Draw(15, 50).r, 250);
}

TEST_F(UiRendererTest, FilledImagesShowTheirFillAmount) {
    Image* bar = ImageAt(canvas, "Bar", 0, 0, 200, 100, Color(1, 1, 0));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // A quarter of 200 pixels ends at x = 50, between the two samples at 40 and 60.
    bar->SetFillAmount(0.25f);
    Draw(0, 0);
    EXPECT_GT(At(40, 50).r, 250);
    EXPECT_EQ(At(60, 50).r, 0);
    bar->fillMethod = FillMethod::Radial360;
    bar->SetFillAmount(0.5f);
    bar->fillOrigin = 0;  // from the bottom, clockwise: the left half
    Draw(0, 0);
    EXPECT_GT(At(50, 50).r, 250);
    EXPECT_EQ(At(150, 50).r, 0);
}

TEST_F(UiRendererTest, LabelsDrawTheirTextInsideTheirRectangle) {
    // The fixture checks only for a window, so the font needs its own check here.
    if (!fonts.Get(false, 24)) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The rectangle leaves a margin of 20 pixels on every side, where spilled text would be
    // counted as outside.
    Text* label = Widget(canvas, "Label", 20, 20, 180, 80)->AddComponent<Text>();
    label->text = "<b>PLAY</b>";
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    Draw(0, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool lit = At(x, y).r > 128;
            if (x >= 20 && x < 180 && y >= 20 && y < 80) inside += lit;
            else outside += lit;
        }
    // The exact shapes depend on the font, so a loose lower bound is used inside, while outside
    // not a single bright pixel is allowed.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    label->text.clear();
    Draw(0, 0);
    inside = 0;
    // Pixels are stored as four bytes each, so a step of 4 visits the red channel of the whole
    // frame.
    for (size_t i = 0; i < pixels.size(); i += 4) inside += pixels[i] > 128;
    EXPECT_EQ(inside, 0);
}

TEST_F(UiRendererTest, AButtonsGraphicTakesItsStateTint) {
    Image* image = ImageAt(canvas, "Play", 0, 0, 100, 100, Color(1, 1, 1));
    Button* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    EXPECT_GT(Draw(50, 50).r, 250);
    EventSystem::PointerDown(-1, {50, 50});
    // The tint multiplies the image's colour: white times 0.5 is about 128.
    EXPECT_NEAR(Draw(50, 50).r, 128, 3);
    EventSystem::PointerUp(-1, {50, 50});
    // The pointer is released first, so that the pressed tint cannot account for the darker pixel
    // below.
    button->interactable = false;
    Rgba disabled = Draw(50, 50);
    // The disabled colour is left at its default, so the test asks only for visible darkening, not
    // for an exact value.
    EXPECT_LT(disabled.r, 210);
}

TEST_F(UiRendererTest, AToggleShowsItsCheckOnlyWhileOn) {
    ImageAt(canvas, "Box", 0, 0, 100, 100, Color(0, 0, 1));
    // The check is placed relative to its parent. As the box starts at (0, 0), these numbers are
    // screen pixels as well.
    Image* check = ImageAt(canvas->transform()->Find("Box")->gameObject(), "Check", 25, 25, 75, 75, Color(1, 1, 1));
    Toggle* toggle = check->transform()->parent()->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->SetIsOn(true);
    EXPECT_GT(Draw(50, 50).r, 250);
    toggle->SetIsOn(false);
    Rgba off = Draw(50, 50);
    // White would be high in every channel. Low red with full blue shows that the check is gone
    // and the box behind it is still drawn.
    EXPECT_LT(off.r, 5);
    EXPECT_GT(off.b, 250);
}

}  // namespace
