/*
 * Renders small scenes through SceneRenderer into a test window and checks the pixels that come
 * back. SetUp() installs the scene renderer as the RenderSystem's backend; a test then builds its
 * objects, and Frame() steps the engine, copies the image into the shared pixels buffer and
 * returns one pixel. CountBright(), direct PixelAt() calls and scene->draws() look at the last
 * frame drawn, so a Frame() must come before them. Pixel coordinates start at the bottom left,
 * with y upwards.
 */
#include <algorithm>
#include "platform/sdl/SceneRenderer.h"

#include <memory>

#include "EngineTest.h"
#include "GlTestWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitive.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/FontLibrary.h"

using namespace engine;
using apptest::Rgba;

namespace {

constexpr int kW = 160;
constexpr int kH = 120;

// The engine's scene drawn through SceneRenderer into a hidden window.
class SceneRendererTest : public test::EngineTest {
protected:
    // A skip or a failed assert returns early, yet GoogleTest still runs TearDown(), which must
    // therefore cope with a null scene. The GL context has to exist before renderer.Init() uses
    // it.
    void SetUp() override {
        test::EngineTest::SetUp();
        window = std::make_unique<apptest::GlTestWindow>(kW, kH);
        if (!window->ok()) GTEST_SKIP() << "no OpenGL 3.3 context: " << window->error();
        std::string error;
        ASSERT_TRUE(renderer.Init(error)) << error;
        scene = std::make_unique<SceneRenderer>(renderer, fonts);
        scene->SetSize(kW, kH);
        Screen::SetSize(kW, kH);
        RenderSystem::current()->SetBackend(scene.get());
        // Without ambient light, a lit surface whose light is off reads exactly 0.
        RenderSettings::SetAmbientLight(Color(0, 0, 0));
    }
    void TearDown() override {
        // The RenderSystem was given a raw pointer, so it has to let go of it before scene.reset()
        // destroys the object.
        if (RenderSystem::current()) RenderSystem::current()->SetBackend(nullptr);
        scene.reset();
        test::EngineTest::TearDown();
    }
    // A camera at z = -3 looking along +z, cleared to a colour.
    Camera* MakeCamera(Color background, float depth = 0) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -3});
        Camera* c = go->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        c->depth = depth;
        return c;
    }
    // A cube at the origin with its own unlit colour.
    GameObject* MakeCube(Color color, std::string shader = "Unlit") {
        GameObject* go = Primitive::Create(PrimitiveType::Cube);
        Material* m = Material::Create(shader);
        m->SetColor(color);
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }
    // Runs a frame and reads the centre pixel.
    Rgba Frame(int x = kW / 2, int y = kH / 2) {
        Step();
        int w = 0, h = 0;
        EXPECT_TRUE(renderer.ReadPixels(pixels, w, h));
        return apptest::PixelAt(pixels, kW, kH, x, y);
    }
    // Looks only at red, the first of four bytes per pixel, which is enough for white or grey
    // things on black. A value equal to the threshold is not counted.
    int CountBright(int threshold = 128) const {
        int n = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) n += pixels[i] > threshold ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the window and its GL context outlive the
    // renderer and the fonts declared below.
    std::unique_ptr<apptest::GlTestWindow> window;
    GlRenderer renderer;
    FontLibrary fonts;
    std::unique_ptr<SceneRenderer> scene;
    std::vector<uint8_t> pixels;
};

TEST_F(SceneRendererTest, TheDeepestEnabledCameraCoversTheOthers) {
    Camera* red = MakeCamera(Color(1, 0, 0), 0);
    Camera* blue = MakeCamera(Color(0, 0, 1), 5);
    EXPECT_GT(Frame().b, 250);
    blue->SetEnabled(false);
    EXPECT_GT(Frame().r, 250);
    blue->SetEnabled(true);
    red->depth = 10;
    EXPECT_GT(Frame().r, 250);
    red->gameObject()->SetActive(false);
    EXPECT_GT(Frame().b, 250);
}

TEST_F(SceneRendererTest, ACameraWithDepthClearDrawsOverTheOneBefore) {
    MakeCamera(Color(1, 0, 0), 0);
    Camera* overlay = MakeCamera(Color(0, 0, 1), 1);
    // Clears depth but not colour, so the red image stays wherever this camera draws nothing and
    // its blue background never appears.
    overlay->clearFlags = CameraClearFlags::Depth;
    MakeCube(Color(0, 1, 0));
    Rgba centre = Frame();
    EXPECT_GT(centre.g, 250);
    EXPECT_GT(apptest::PixelAt(pixels, kW, kH, 2, 2).r, 250);  // the first camera's clear shows around it
}

TEST_F(SceneRendererTest, RenderersShowWhenVisibleAndInTheCamerasMask) {
    Camera* cam = MakeCamera(Color(0, 0, 0));
    GameObject* cube = MakeCube(Color(0, 1, 0));
    EXPECT_GT(Frame().g, 250);
    cube->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Frame().g, 0);
    cube->GetComponent<MeshRenderer>()->SetEnabled(true);
    // The renderer is switched on again first, so the mask alone explains the black pixel. ~(1 <<
    // 3) has every bit set but bit 3, the cube's layer; -1 has them all.
    cube->SetLayer(3);
    cam->cullingMask = ~(1 << 3);
    EXPECT_EQ(Frame().g, 0);
    cam->cullingMask = -1;
    cube->SetActive(false);
    EXPECT_EQ(Frame().g, 0);
}

TEST_F(SceneRendererTest, RenderersTheCameraDoesNotSeeAreNotDrawn) {
    MakeCamera(Color(0, 0, 0));
    GameObject* cube = MakeCube(Color(0, 1, 0));
    EXPECT_GT(Frame().g, 250);
    EXPECT_EQ(scene->draws(), 1);
    cube->transform()->SetPosition({0, 0, -10});  // behind the camera
    EXPECT_EQ(Frame().g, 0);
    EXPECT_EQ(scene->draws(), 0);
    // A long floor under the camera, its middle beside it, still shows the part in front.
    cube->transform()->SetPosition({0, -1, -3});
    // For a cube of side 1, z now runs from -7 to 1 around the middle at -3, the camera's own z.
    // Culling by the middle alone would drop it, though 4 units lie ahead of the camera.
    cube->transform()->SetLocalScale({1, 1, 8});
    EXPECT_GT(Frame(kW / 2, 2).g, 250);
    EXPECT_EQ(scene->draws(), 1);
}

TEST_F(SceneRendererTest, SceneLightsAndAmbientLightTheSurfaces) {
    MakeCamera(Color(0, 0, 0));
    MakeCube(Color(1, 1, 1), "Lit");
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::LookRotation({0, 0, 1}));  // shining away from the camera
    Light* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    EXPECT_GT(Frame().r, 240);
    light->SetEnabled(false);
    EXPECT_EQ(Frame().r, 0);
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(Frame().r, 128, 3);
}

TEST_F(SceneRendererTest, FogFromTheRenderSettingsHidesFarSurfaces) {
    MakeCamera(Color(0, 0, 0));
    GameObject* cube = MakeCube(Color(1, 0, 0));
    cube->transform()->SetPosition({0, 0, 30});
    cube->transform()->SetLocalScale({20, 20, 1});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(0, 0, 1));
    RenderSettings::SetFogStartDistance(0);
    RenderSettings::SetFogEndDistance(10);
    // The cube is over 30 units from the camera, far past the fog's end at 10, so the fog colour
    // replaces its red completely.
    Rgba c = Frame();
    EXPECT_LT(c.r, 5);
    EXPECT_GT(c.b, 250);
}

TEST_F(SceneRendererTest, ASkyboxMaterialGivesAGradientAndNoSkyboxTheBackgroundColour) {
    Camera* cam = MakeCamera(Color(1, 0, 0));
    cam->clearFlags = CameraClearFlags::Skybox;
    EXPECT_GT(Frame().r, 250);
    Material* sky = Material::Create("Skybox");
    sky->SetColor("_Tint", Color(0.1f, 0.2f, 0.5f));
    RenderSettings::SetSkybox(sky);
    Rgba top = Frame(kW / 2, kH - 2);
    Rgba bottom = apptest::PixelAt(pixels, kW, kH, kW / 2, 1);
    EXPECT_LT(top.r, 100);
    EXPECT_GT(top.b, top.r);
    EXPECT_NE(top.b, bottom.b);
}

TEST_F(SceneRendererTest, EveryMaterialOfARendererIsAPassAndThicknessAddsTheOutline) {
    MakeCamera(Color(0.5f, 0.5f, 0.5f));
    GameObject* cube = MakeCube(Color(1, 1, 1));
    Material* outline = Material::Create("Outline");
    outline->SetFloat("_Thickness", 0.1f);
    outline->SetColor(Color(1, 1, 1));
    auto* r = cube->GetComponent<MeshRenderer>();
    r->SetSharedMaterials({r->sharedMaterial(), outline});
    Frame();
    // Two passes plus the outline.
    EXPECT_EQ(scene->draws(), 3);
    // Walks right from the centre to the first pixel that is no longer white and tests the one
    // after it, so a blended edge pixel does no harm. The background is mid grey, about 128, so a
    // value below 5 can't be mistaken for it.
    int x = kW / 2;
    while (x < kW - 1 && apptest::PixelAt(pixels, kW, kH, x, kH / 2).r > 250) ++x;
    EXPECT_LT(apptest::PixelAt(pixels, kW, kH, x + 1, kH / 2).r, 5);
}

TEST_F(SceneRendererTest, ChangedMeshesAndTexturesAreUploadedAgain) {
    MakeCamera(Color(0, 0, 0));
    GameObject* cube = MakeCube(Color(1, 1, 1));
    Texture2D* texture = Texture2D::Create("Paint", 2, 2, Color(1, 0, 0));
    auto* r = cube->GetComponent<MeshRenderer>();
    r->sharedMaterial()->SetMainTexture(texture);
    EXPECT_GT(Frame().r, 250);
    texture->Fill(Color(0, 1, 0));
    texture->Apply();
    Rgba after = Frame();
    EXPECT_LT(after.r, 5);
    EXPECT_GT(after.g, 250);

    Mesh* mesh = cube->GetComponent<MeshFilter>()->mesh();  // its own copy, safe to change
    // The vertices move while the transform stays put. Writing to the vector directly tells the
    // mesh nothing, so MarkModified() has to announce the change.
    for (Vector3& v : mesh->vertices) v += Vector3(100, 0, 0);
    mesh->MarkModified();
    EXPECT_EQ(Frame().g, 0);
}

TEST_F(SceneRendererTest, AMeshWithBrokenIndicesDrawsItsSoundTriangles) {
    MakeCamera(Color(0, 0, 0));
    GameObject* go = GameObject::Create("Broken");
    Mesh* mesh = Mesh::Create("Broken");
    mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // The first two triangles form a square over the centre. The third names vertex 7 where the
    // last is 3, and the fourth has index -1; neither may cost the sound ones their place.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 7, 2, -1, 0, 1};
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    Material* m = Material::Create("Unlit");
    m->SetColor(Color(0, 1, 0));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    EXPECT_GT(Frame().g, 250);
}

TEST_F(SceneRendererTest, TextLabelsAreDrawnWhereTheyStand) {
    if (!fonts.Get(false, 32)) GTEST_SKIP() << "DejaVu Sans is not installed";
    MakeCamera(Color(0, 0, 0));
    GameObject* go = GameObject::Create("Label");
    TextMesh* t = go->AddComponent<TextMesh>();
    t->text = "<b>##</b>";
    t->fontSize = 32;
    t->characterSize = 0.3f;
    t->anchor = TextAnchor::MiddleCenter;
    Frame();
    const int centred = CountBright();
    EXPECT_GT(centred, 50);
    // Anchored at its lower left, the label sits up and to the right of the centre.
    t->anchor = TextAnchor::LowerLeft;
    Frame();
    int upperRight = 0;
    for (int y = kH / 2; y < kH; ++y)
        for (int x = kW / 2; x < kW; ++x) upperRight += apptest::PixelAt(pixels, kW, kH, x, y).r > 128 ? 1 : 0;
    // The same glyphs should now lie in the upper right quarter, with some loss allowed for
    // different sampling: if 200 were bright before, more than 150 are needed.
    EXPECT_GT(upperRight, centred * 3 / 4);
    t->text.clear();
    Frame();
    EXPECT_EQ(CountBright(), 0);
}

TEST_F(SceneRendererTest, AFarLabelKeepsStrokesThinnerThanAPixel) {
    if (!fonts.Get(false, 48)) GTEST_SKIP() << "DejaVu Sans is not installed";
    MakeCamera(Color(0, 0, 0));
    GameObject* go = GameObject::Create("ExitLabel");
    TextMesh* t = go->AddComponent<TextMesh>();
    // Baked at 48 pixels, seen about 5 pixels high: the stem of the I is under half a pixel.
    t->text = "I";
    t->fontSize = 48;
    t->characterSize = 0.03f;
    t->anchor = TextAnchor::MiddleCenter;
    // Wherever it falls between pixel centres, the I shows, about as strongly.
    std::vector<int> ink;
    for (float shift = 0.0f; shift < 0.03f; shift += 0.005f) {
        go->transform()->SetPosition({shift, 0, 0});
        Frame();
        int sum = 0;
        // The background is black, so red summed over the whole image is the label's ink wherever
        // it lies.
        for (size_t i = 0; i < pixels.size(); i += 4) sum += pixels[i];
        ink.push_back(sum);
    }
    const auto [least, most] = std::minmax_element(ink.begin(), ink.end());
    // Point-sampled from the 48-pixel atlas it came and went between 0 and about 750.
    EXPECT_GT(*least, 100) << "the I vanished";
    // The strongest frame must stay under three times the weakest: with a least of 200, 599 passes
    // and 600 fails.
    EXPECT_GT(*least * 3, *most) << "the I flickers as it moves";
}

TEST_F(SceneRendererTest, PlayingParticleEffectsDrawBillboards) {
    MakeCamera(Color(0, 0, 0));
    GameObject* go = GameObject::Create("Sparks");
    go->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));  // emitting upwards
    ParticleSystem* p = go->AddComponent<ParticleSystem>();
    p->startSpeed = 0.5f;
    p->startLifetime = 1.0f;
    p->startSize = 0.3f;
    p->emissionRate = 30.0f;
    p->Play();
    // At 30 a second this gives about 15 particles, none yet at its lifetime of 1 second. At speed
    // 0.5 the oldest has moved only about 0.25 units.
    StepSeconds(0.5f);
    Frame();
    EXPECT_GT(p->particleCount(), 0);
    EXPECT_GT(CountBright(50), 0);
    // If emission merely stopped, the living particles would go on showing until their lifetime
    // ran out.
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Frame();
    EXPECT_EQ(CountBright(50), 0);
}

}  // namespace
