/*
 * Draws small scenes through GlRenderer into a hidden window and checks single pixels, draw counts
 * and light picks against values worked out from the scene. A test based on the fixture starts a
 * frame and a camera, draws, then reads pixels; the first read copies the frame into a buffer that
 * later reads share, so a test with a second frame clears that buffer first. The GlRendererLights
 * tests call the static light picking alone and need no window.
 */
#include "platform/sdl/GlRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "GlTestWindow.h"
#include "platform/core/Debug.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FrameOverlay.h"
#include "platform/sdl/TextLayout.h"

using namespace engine;
using apptest::PixelAt;
using apptest::Rgba;

namespace {

constexpr int kW = 160;
constexpr int kH = 120;

// Draws into a hidden window and reads the frame back.
class GlRendererTest : public ::testing::Test {
protected:
    // The window comes first, as it makes the context current and loads the GL functions for the
    // renderer. A skip or a failed assertion here keeps the test body from running.
    void SetUp() override {
        Debug::SetEcho(false);
        window = std::make_unique<apptest::GlTestWindow>(kW, kH);
        if (!window->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << window->error();
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
    }
    void TearDown() override {}

    // A camera at z = -3 looking along +z at the origin.
    GlCameraView Camera(GlCameraView::Clear clear = GlCameraView::Clear::Color) {
        // At z = 0 the camera sees 3 * tan(30 deg) = 1.73 units up and down and 2.31 to each side.
        // Half the frame's height, 60 pixels, covers those 1.73 units, so one unit there is about
        // 34.6 pixels; the pixel positions in the tests follow from this.
        GlCameraView v = GlCameraView::Make({0, 0, -3}, Quaternion::identity(), 60.0f, float(kW) / kH, 0.1f, 100.0f);
        v.clear = clear;
        v.background = Color(0, 0, 0);
        return v;
    }
    // Starts a new frame, then its camera. It leaves `pixels` alone: a test that has already read
    // a frame must clear them, or it goes on checking the old one.
    void Begin(const GlEnvironment& env = Dark(), const std::vector<GlLight>& lights = {},
               GlCameraView::Clear clear = GlCameraView::Clear::Color) {
        renderer.BeginFrame(kW, kH);
        renderer.BeginCamera(Camera(clear), env, lights);
    }
    static GlEnvironment Dark() {
        GlEnvironment e;
        e.ambient = Color(0, 0, 0);
        return e;
    }
    // Reads the frame back at the first call and answers from that copy afterwards, so loops over
    // many pixels cost one read. Draws made after that first call do not show.
    Rgba Pixel(int x, int y) {
        if (pixels.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(renderer.ReadPixels(pixels, w, h));
            EXPECT_EQ(w, kW);
            EXPECT_EQ(h, kH);
        }
        return PixelAt(pixels, kW, kH, x, y);
    }
    static GlLight Sun(Vector3 direction) {
        GlLight l;
        l.type = GlLight::Type::Directional;
        l.direction = direction;
        return l;
    }

    // Declared before the renderer and so destroyed after it: the context still exists while the
    // renderer's destructor runs, and TearDown need not release anything.
    std::unique_ptr<apptest::GlTestWindow> window;
    GlRenderer renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, TheCubesFrontFaceIsDrawnLitAndItsBackFacesAreCulled) {
    // Light travelling away from the camera lights the faces that look at it.
    Begin(Dark(), {Sun({0, 0, 1})});
    GlMaterial red;
    red.baseColor = Color(1, 0, 0);
    renderer.DrawMesh(renderer.cube(), Matrix4x4::identity(), red);
    Rgba c = Pixel(kW / 2, kH / 2);
    // A wrong winding would show the inner back face, which faces away from the light: black.
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 10);
    EXPECT_EQ(Pixel(2, 2).r, 0);
}

TEST_F(GlRendererTest, LightFromBehindLeavesOnlyTheAmbient) {
    GlEnvironment env = Dark();
    env.ambient = Color(0.25f, 0.25f, 0.25f);
    Begin(env, {Sun({0, 0, -1})});
    GlMaterial white;
    renderer.DrawMesh(renderer.cube(), Matrix4x4::identity(), white);
    Rgba c = Pixel(kW / 2, kH / 2);
    // 0.25 * 255 = 63.75, so the ambient alone reads about 64; a sun behind the face must add
    // nothing.
    EXPECT_NEAR(c.r, 64, 3);
    EXPECT_NEAR(c.g, 64, 3);
    // No light in the scene at all: the ambient alone, through the shader with no lights.
    pixels.clear();
    Begin(env, {});
    renderer.DrawMesh(renderer.cube(), Matrix4x4::identity(), white);
    // The pixel alone could not tell this frame from the first one, whose sun leaves the same
    // grey, so the count is checked too.
    EXPECT_EQ(renderer.lastLightCount(), 0);
    EXPECT_NEAR(Pixel(kW / 2, kH / 2).r, 64, 3);
}

// The lamp hangs 0.6 in front of the wall and reaches 1.5. 20 pixels aside is about 0.58 along the
// wall, so sqrt(0.58^2 + 0.6^2) = 0.83 from the lamp; pixel 2 is 2.24 along it and 2.3 away, past
// the range, where the light must be exactly zero.
TEST_F(GlRendererTest, PointLightsFadeToNothingAtTheirRange) {
    GlLight point;
    point.type = GlLight::Type::Point;
    point.position = {0, 0, -0.6f};
    point.range = 1.5f;
    point.intensity = 2.0f;
    Begin(Dark(), {point});
    // A wide wall facing the camera at z = 0.
    GlMaterial white;
    renderer.DrawMesh(renderer.quad(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {10, 10, 1}), white);
    const int centre = Pixel(kW / 2, kH / 2).r;
    const int near = Pixel(kW / 2 + 20, kH / 2).r;
    EXPECT_GT(centre, 200);
    EXPECT_LT(near, centre);
    EXPECT_EQ(Pixel(2, kH / 2).r, 0);  // beyond the range
}

// 50 pixels aside is about 1.44 units on the wall, 2 units from the lamp: 36 degrees off its axis
// but only 2.5 away, well inside the range. It is the cone that has to keep that pixel black.
TEST_F(GlRendererTest, SpotLightsLightInsideTheirConeOnly) {
    GlLight spot;
    spot.type = GlLight::Type::Spot;
    spot.position = {0, 0, -2};
    spot.direction = {0, 0, 1};
    spot.range = 10.0f;
    spot.spotAngle = 20.0f;
    spot.intensity = 3.0f;
    Begin(Dark(), {spot});
    GlMaterial white;
    renderer.DrawMesh(renderer.quad(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {10, 10, 1}), white);
    EXPECT_GT(Pixel(kW / 2, kH / 2).r, 150);
    EXPECT_EQ(Pixel(kW / 2 + 50, kH / 2).r, 0);
}

TEST_F(GlRendererTest, EveryLightThatReachesASurfaceLightsItBeyondTheLightsOfOnePass) {
    // Weak lamps in a row in front of a wall, more than one pass takes: each adds its share.
    auto lamps = [](int count) {
        std::vector<GlLight> lights;
        for (int i = 0; i < count; ++i) {
            GlLight l;
            l.type = GlLight::Type::Point;
            // 8 lamps run from x = -0.4 to -0.05, 16 on to 0.35. The second eight nearly mirror
            // the first about the centre, so both groups light the centre pixel about equally.
            l.position = {-0.4f + 0.05f * i, 0.0f, -1.0f};
            l.range = 20.0f;
            // Weak, because the sum has to stay below full white: a clamped channel could not show
            // the doubling.
            l.intensity = 0.04f;
            lights.push_back(l);
        }
        return lights;
    };
    auto centre = [&](int count) {
        pixels.clear();
        Begin(Dark(), lamps(count));
        GlMaterial white;
        renderer.DrawMesh(renderer.quad(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {10, 10, 1}), white);
        EXPECT_EQ(renderer.lastLightCount(), count);
        return Pixel(kW / 2, kH / 2).r;
    };
    const int onePass = centre(GlRenderer::kMaxLights);
    const int twoPasses = centre(2 * GlRenderer::kMaxLights);
    // Guards the next check, which two black frames would also pass.
    EXPECT_GT(onePass, 40);
    EXPECT_NEAR(twoPasses, 2 * onePass, 4);
}

TEST_F(GlRendererTest, ADepthPassFirstLeavesTheSamePixelsAndShadesOnlyTheNearestSurface) {
    // A lit blue wall drawn before the lit red square in front of it: with the depth laid down
    // first, the wall's hidden part is refused before it is shaded, and what shows is the same.
    GlMaterial red, blue;
    red.baseColor = Color(1, 0, 0);
    blue.baseColor = Color(0, 0, 1);
    // The square is 1 unit wide at distance 3, some 34.6 pixels a side or 1200 in all. The wall is
    // 20 wide at distance 5, where the view is only 7.7 by 5.8, so it fills the frame.
    const Matrix4x4 square = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
    const Matrix4x4 wall = Matrix4x4::TRS({0, 0, 2}, Quaternion::identity(), {20, 20, 1});
    std::vector<GlLight> sun = {Sun({0, 0, 1})};
    auto frame = [&](bool depthFirst) {
        pixels.clear();
        Begin(Dark(), sun);
        if (depthFirst) {
            renderer.DrawDepth(renderer.quad(), square, red, GlRenderer::WorldBounds(renderer.quad().bounds(), square));
            renderer.DrawDepth(renderer.quad(), wall, blue, GlRenderer::WorldBounds(renderer.quad().bounds(), wall));
        }
        // Opened after the depth draws, so that only the colour draws are counted.
        renderer.BeginCoverCount();
        renderer.DrawMesh(renderer.quad(), wall, blue);
        renderer.DrawMesh(renderer.quad(), square, red);
        renderer.EndCoverCount();
        const std::array<Rgba, 2> shown = {Pixel(kW / 2, kH / 2), Pixel(5, 5)};
        uint64_t samples = 0;
        EXPECT_TRUE(renderer.TakeCoverCount(samples));  // reading pixels waited for the frame
        EXPECT_FALSE(renderer.TakeCoverCount(samples)); // taken once
        return std::make_pair(shown, samples);
    };
    const auto [plain, plainSamples] = frame(false);
    const auto [layered, layeredSamples] = frame(true);
    EXPECT_GT(plain[0].r, 200);
    EXPECT_GT(plain[1].b, 200);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(layered[i].r, plain[i].r);
        EXPECT_EQ(layered[i].g, plain[i].g);
        EXPECT_EQ(layered[i].b, plain[i].b);
    }
    // Without the depth pass the square's pixels are shaded twice; with it every pixel once.
    EXPECT_GT(plainSamples, static_cast<uint64_t>(kW * kH) + 500);
    // The frame has 160 * 120 = 19200 pixels. Without the depth pass the square's 1200 come on
    // top, about 20400; with it the wall loses exactly what the square covers.
    EXPECT_EQ(layeredSamples, static_cast<uint64_t>(kW * kH));
}

TEST_F(GlRendererTest, MeshesOutsideTheCamerasViewAreSkipped) {
    Begin(Dark(), {Sun({0, 0, 1})});
    GlMaterial white;
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({0, 0, -6}, Quaternion::identity(), Vector3::one()), white);  // behind
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({30, 0, 0}, Quaternion::identity(), Vector3::one()), white);  // aside
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({0, 0, 200}, Quaternion::identity(), Vector3::one()), white); // too far
    EXPECT_EQ(renderer.meshDraws(), 0);
    EXPECT_EQ(renderer.culledDraws(), 3);
    // Seen only in part, at the edge of the view: drawn.
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({2.2f, 0, 0}, Quaternion::identity(), Vector3::one()), white);
    // The cube spans x = 1.7 to 2.7, while the view ends at 1.92 beside its near face and 2.69
    // beside its far one, so the view's side cuts through it.
    EXPECT_EQ(renderer.meshDraws(), 1);
}

TEST_F(GlRendererTest, AnOutlineJustInsideTheViewIsDrawnThoughItsMeshIsNot) {
    // At z = 0.25 the camera sees to x = tan(30 deg) * aspect * 3.25 = 2.50: the box starts at
    // 2.55, its outline at 2.25.
    Begin(Dark(), {});
    GlMaterial outlined;
    outlined.thickness = 0.3f;
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({2.8f, 0, 0}, Quaternion::identity(), Vector3::one() * 0.5f), outlined);
    EXPECT_GT(renderer.meshDraws(), 0);
}

// One call of PickLights. `expected` holds indices into `lights` in the order they must be picked,
// and is empty when none may be.
struct PickCase {
    const char* name;
    std::vector<GlLight> lights;
    std::vector<int> expected;
    Bounds target{{0, 0, 0}, {2, 2, 2}};  // a 2 m box at the origin
};

GlLight PointAt(Vector3 p, float range, float intensity = 1.0f) {
    GlLight l;
    l.type = GlLight::Type::Point;
    l.position = p;
    l.range = range;
    l.intensity = intensity;
    return l;
}

TEST(GlRendererLights, PickLightsTakesTheStrongestThatReachWhatTheCameraSees) {
    // The camera at z = -5 looks along +z.
    const GlCameraView view = GlCameraView::Make({0, 0, -5}, Quaternion::identity(), 60.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    const GlFrustum frustum = GlFrustum::FromClip(view.projection * view.view);
    GlLight sun;
    sun.type = GlLight::Type::Directional;
    // This lamp and the black one stand 1 unit above the box with a range of 5, so only their
    // missing light can rule them out.
    GlLight dark = PointAt({0, 2, 0}, 5);
    dark.intensity = 0.0f;
    GlLight black = PointAt({0, 2, 0}, 5);
    black.color = Color(0, 0, 0);
    // Reach is measured to the box, whose top is at y = 1: a lamp at y = 5 is 4 away and a range
    // of 3 falls short, at y = 3 it is 2 away and reaches. The long box runs from z = -10 to 110,
    // but the view ends at -5 + 100 = 95, and the lamp at 104 lights only 101 to 107.
    const std::vector<PickCase> cases = {
        {"out of reach", {PointAt({0, 5, 0}, 3)}, {}},
        {"reaching", {PointAt({0, 3, 0}, 3)}, {0}},
        {"directional first", {PointAt({0, 2, 0}, 5), sun}, {1, 0}},
        {"nearer is stronger", {PointAt({0, 3.5f, 0}, 4), PointAt({0, 1.5f, 0}, 4)}, {1, 0}},
        {"brighter is stronger", {PointAt({0, 2, 0}, 4, 1.0f), PointAt({0, -2, 0}, 4, 3.0f)}, {1, 0}},
        {"off or black", {dark, black}, {}},
        // Reaches only the far end of a long box, beyond what the camera sees.
        {"reaching only what is out of view", {PointAt({0, 0, 104}, 3)}, {}, Bounds({0, 0, 50}, {2, 2, 120})},
        {"reaching what is in view", {PointAt({0, 0, 60}, 3)}, {0}, Bounds({0, 0, 50}, {2, 2, 120})},
    };
    for (const PickCase& c : cases) {
        std::array<int, GlRenderer::kMaxPickedLights> chosen{};
        const int n = GlRenderer::PickLights(c.lights, c.target, view.position, frustum, chosen);
        // Only the first n entries count; the others keep their zeros, which would read as light
        // 0.
        EXPECT_EQ(std::vector<int>(chosen.begin(), chosen.begin() + n), c.expected) << c.name;
    }
}

TEST(GlRendererLights, PickLightsKeepsTheStrongestWhenMoreReachThanItTakes) {
    const GlCameraView view = GlCameraView::Make({0, 0, -5}, Quaternion::identity(), 60.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    const GlFrustum frustum = GlFrustum::FromClip(view.projection * view.view);
    std::vector<GlLight> lights;
    for (int i = 0; i < GlRenderer::kMaxPickedLights + 4; ++i) lights.push_back(PointAt({0, 2, 0}, 5, 1.0f + i));
    std::array<int, GlRenderer::kMaxPickedLights> chosen{};
    const int n = GlRenderer::PickLights(lights, Bounds({0, 0, 0}, {2, 2, 2}), view.position, frustum, chosen);
    ASSERT_EQ(n, GlRenderer::kMaxPickedLights);
    // Intensity rises with the index, so the picks run down from the last light. With four more
    // lights than are taken, the final pick is index 4, and 0 to 3, the weakest, are left out.
    for (int i = 0; i < n; ++i) EXPECT_EQ(chosen[static_cast<size_t>(i)], static_cast<int>(lights.size()) - 1 - i);
}

TEST_F(GlRendererTest, DrawsLitByTheSameLightsPickThemInOneOrderAndEachPassKeepsItsStrongest) {
    // Two boxes between two lamps, each nearer to another one: the same two lights, the same
    // order, so that their draws can share the shader's light uniforms.
    const std::vector<GlLight> pair = {PointAt({-1, 2, 0}, 6), PointAt({1, 2, 0}, 6)};
    Begin(Dark(), pair);
    GlMaterial lit;
    // The left box is 1.75 from lamp 0 and 2.47 from lamp 1, the right box the other way round, so
    // an order by strength would differ between the two.
    const GlRenderer::LightPick left = renderer.PickLightsFor(lit, Bounds({-1, 0, 0}, {0.5f, 0.5f, 0.5f}));
    const GlRenderer::LightPick right = renderer.PickLightsFor(lit, Bounds({1, 0, 0}, {0.5f, 0.5f, 0.5f}));
    ASSERT_EQ(left.count, 2);
    EXPECT_TRUE(left == right);
    EXPECT_EQ(left.lights[0], 0);
    GlMaterial unlit;
    unlit.unlit = true;
    EXPECT_EQ(renderer.PickLightsFor(unlit, Bounds({1, 0, 0}, {0.5f, 0.5f, 0.5f})).count, 0);

    // Ten lamps, brighter with their index: the first pass takes the eight brightest.
    std::vector<GlLight> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(PointAt({0, 2, 0}, 5, 1.0f + static_cast<float>(i)));
    Begin(Dark(), ten);
    const GlRenderer::LightPick all = renderer.PickLightsFor(lit, Bounds({0, 0, 0}, {1, 1, 1}));
    ASSERT_EQ(all.count, 10);
    // Strength decides which lights go into the first pass, the index their order inside it: lamps
    // 2 to 9 come first, with the strongest last, and the leftover 0 and 1 follow for the second
    // pass.
    for (int i = 0; i < GlRenderer::kMaxLights; ++i) EXPECT_EQ(all.lights[static_cast<size_t>(i)], 2 + i);
    EXPECT_EQ(all.lights[8], 0);
    EXPECT_EQ(all.lights[9], 1);
}

TEST_F(GlRendererTest, FogHidesFarObjectsInTheFogColour) {
    GlEnvironment env = Dark();
    env.fog = true;
    env.fogMode = GlFogMode::Linear;
    env.fogColor = Color(0, 0, 1);
    env.fogStart = 0.0f;
    // Linear fog is full from distance 4 on. The cube's front face is at z = 7 - 1.5 = 5.5, that
    // is 8.5 from the camera, so none of its red may remain.
    env.fogEnd = 4.0f;
    Begin(env, {Sun({0, 0, 1})});
    GlMaterial red;
    red.baseColor = Color(1, 0, 0);
    // Cube face at distance 9.5: past the fog's end.
    renderer.DrawMesh(renderer.cube(), Matrix4x4::TRS({0, 0, 7}, Quaternion::identity(), {3, 3, 3}), red);
    Rgba far = Pixel(kW / 2, kH / 2);
    EXPECT_LT(far.r, 5);
    // The background is black, so this blue can only come from the fogged cube.
    EXPECT_GT(far.b, 250);
}

TEST_F(GlRendererTest, AMaterialWithThicknessGetsABlackOutline) {
    GlEnvironment env = Dark();
    GlCameraView view = Camera();
    view.background = Color(0.5f, 0.5f, 0.5f);
    for (float thickness : {0.0f, 0.08f}) {
        // Begin would bring back the black background, from which a black outline could not be
        // told apart.
        renderer.BeginFrame(kW, kH);
        renderer.BeginCamera(view, env, {});
        GlMaterial m;
        // Keeps the faces white in a scene without light, so that the walk below can tell the cube
        // by its brightness.
        m.unlit = true;
        m.thickness = thickness;
        renderer.DrawMesh(renderer.cube(), Matrix4x4::identity(), m);
        pixels.clear();
        // Walk right from the centre to the first pixel that is not the cube's white.
        int x = kW / 2;
        while (x < kW - 1 && Pixel(x, kH / 2).r > 250) ++x;
        // One pixel further on, so that a pixel the edge only partly covers does not decide. An
        // outline of 0.08 units is about 3 pixels wide at the front face.
        Rgba edge = Pixel(x + 1, kH / 2);
        if (thickness == 0.0f) EXPECT_NEAR(edge.r, 128, 2) << "no outline without thickness";
        else EXPECT_LT(edge.r, 5) << "outline just outside the silhouette";
        EXPECT_GT(Pixel(kW / 2, kH / 2).r, 250) << "the outline stays behind the surface";
    }
}

TEST_F(GlRendererTest, TheSkyIsAGradientFromTopToBottom) {
    GlEnvironment env = Dark();
    env.sky = true;
    env.skyTop = Color(0, 0, 1);
    env.skyHorizon = Color(0, 1, 0);
    env.skyBottom = Color(1, 0, 0);
    Begin(env, {}, GlCameraView::Clear::Sky);
    // The camera looks level, so the middle row is the horizon. The top row is only 30 degrees
    // above it and may still hold a mix, so the ends are checked by which channel leads.
    Rgba top = Pixel(kW / 2, kH - 1), middle = Pixel(kW / 2, kH / 2), bottom = Pixel(kW / 2, 0);
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(middle.g, 200);
    EXPECT_GT(middle.g, middle.r + middle.b);
    EXPECT_GT(bottom.r, bottom.g);
}

TEST_F(GlRendererTest, MainTextureMultipliesTheBaseColour) {
    // 2x1 texture: left texel white, right texel green.
    const uint8_t texels[] = {255, 255, 255, 255, 0, 255, 0, 255};
    // Declared outside the material, which holds only its address, so it has to live until the
    // draw is done.
    GlTexture texture;
    texture.Upload(2, 1, texels, false);
    Begin(Dark(), {Sun({0, 0, 1})});
    GlMaterial m;
    m.baseColor = Color(1, 1, 0);
    m.mainTexture = &texture;
    renderer.DrawMesh(renderer.quad(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 1}), m);
    // The quad reaches about 35 pixels to each side of the centre, so 20 pixels out lies well
    // within either texel's half. Yellow times white stays yellow; times green it leaves only
    // green.
    Rgba left = Pixel(kW / 2 - 20, kH / 2), right = Pixel(kW / 2 + 20, kH / 2);
    EXPECT_GT(left.r, 240);
    EXPECT_GT(left.g, 240);
    EXPECT_LT(left.b, 5);
    EXPECT_LT(right.r, 5);
    EXPECT_GT(right.g, 240);
}

TEST_F(GlRendererTest, UiQuadsArePlacedInPixelsFromTheBottomLeft) {
    renderer.BeginFrame(kW, kH);
    QuadBatch& ui = renderer.ui();
    ui.Begin(kW, kH);
    // Lower left and upper right corner: x from 0 to 10, y from 0 to 20. Pixel (15, 5) would be
    // red if width and height were swapped, and (5, 15) black if y ran down from the top.
    ui.Quad({0, 0}, {10, 20}, Color(1, 0, 0));
    ui.Quad({kW - 10.0f, kH - 10.0f}, {float(kW), float(kH)}, Color(0, 1, 0, 0.5f));
    ui.End();
    EXPECT_EQ(ui.drawCalls(), 1);
    EXPECT_GT(Pixel(5, 15).r, 250);
    EXPECT_EQ(Pixel(5, 25).r, 0);
    EXPECT_EQ(Pixel(15, 5).r, 0);
    Rgba half = Pixel(kW - 5, kH - 5);
    EXPECT_NEAR(half.g, 128, 2);
}

TEST_F(GlRendererTest, TextLeavesGlyphPixelsInItsBoxOnly) {
    FontLibrary fonts;
    if (!fonts.Get(false, 24)) GTEST_SKIP() << "DejaVu Sans is not installed";
    renderer.BeginFrame(kW, kH);
    TextStyle style;
    style.fontSize = 24;
    style.wrap = false;
    TextLayoutResult text = TextLayout::Layout("HH", style, {0, 0}, fonts);
    QuadBatch& ui = renderer.ui();
    ui.Begin(kW, kH);
    ui.Text(text, {20, 100});
    ui.End();
    int lit = 0, outside = 0;
    pixels.clear();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The text hangs down from y = 100; one pixel of slack is for glyph edges that end
            // between pixels.
            const bool inBox = x >= 20 && x <= 20 + text.width + 1 && y <= 100 && y >= 100 - text.height - 1;
            if (Pixel(x, y).r > 128) (inBox ? lit : outside)++;
        }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, TextInTheWorldIsDrawnFacingTheCamera) {
    FontLibrary fonts;
    if (!fonts.Get(false, 32)) GTEST_SKIP() << "DejaVu Sans is not installed";
    Begin();
    TextStyle style;
    style.fontSize = 32;
    style.align = TextAlign::MiddleCenter;
    TextLayoutResult text = TextLayout::Layout("#", style, {0, 0}, fonts);
    // 32 font pixels across one world unit.
    renderer.DrawText(text, Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), Vector3::one() * (1.0f / 32.0f)),
                      Color(1, 1, 0));
    // At distance 3 the 32 font pixels become about 35 on the screen, so the glyph fits the 40 by
    // 40 square counted here.
    int lit = 0;
    for (int y = kH / 2 - 20; y < kH / 2 + 20; ++y)
        for (int x = kW / 2 - 20; x < kW / 2 + 20; ++x) lit += Pixel(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
}

TEST_F(GlRendererTest, CamerasDrawIntoTheirViewportAndLaterOnesCoverEarlierOnes) {
    renderer.BeginFrame(kW, kH);
    GlCameraView first = Camera();
    first.background = Color(1, 0, 0);
    renderer.BeginCamera(first, Dark(), {});
    GlCameraView second = Camera();
    second.background = Color(0, 0, 1);
    second.viewportX = 0.5f;
    second.viewportW = 0.5f;
    renderer.BeginCamera(second, Dark(), {});
    // Still red: the second camera's clear must stay inside its own half.
    EXPECT_GT(Pixel(10, kH / 2).r, 250);
    EXPECT_GT(Pixel(kW - 10, kH / 2).b, 250);
    EXPECT_EQ(Pixel(kW - 10, kH / 2).r, 0);
}

TEST_F(GlRendererTest, BillboardsFaceTheCamera) {
    Begin();
    renderer.DrawBillboard({0, 0, 0}, 1.0f, Color(0, 1, 0));
    EXPECT_GT(Pixel(kW / 2, kH / 2).g, 250);
}

TEST_F(GlRendererTest, TheFrameOverlayShowsInTheTopLeftCornerOnlyWhenTurnedOn) {
    FontLibrary fonts;
    if (!fonts.Get(false, 18)) GTEST_SKIP() << "DejaVu Sans is not installed";
    FrameOverlay overlay;
    overlay.AddFrame(1.0 / 60.0, 0.004);
    EXPECT_NEAR(overlay.meanFrame(), 1.0 / 60.0, 1e-9);
    auto lit = [&](bool visible) {
        overlay.SetVisible(visible);
        renderer.BeginFrame(kW, kH);
        renderer.ui().Begin(kW, kH);
        // The overlay needs the frame height because UI y runs up from the bottom, which puts the
        // top edge at kH.
        overlay.Draw(renderer.ui(), fonts, kH);
        renderer.ui().End();
        pixels.clear();
        int top = 0, bottom = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (Pixel(x, y).r > 128) ++(y > kH / 2 ? top : bottom);
        return std::make_pair(top, bottom);
    };
    auto off = lit(false);
    EXPECT_EQ(off.first + off.second, 0);
    auto on = lit(true);
    EXPECT_GT(on.first, 20);
    EXPECT_EQ(on.second, 0);
    overlay.Toggle();
    EXPECT_FALSE(overlay.visible());
}

}  // namespace
