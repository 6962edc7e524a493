/*
 * Checks how materials keep shader properties, load from JSON assets, are copied per renderer and
 * are changed by tweens. A property is read from the value set on the material, or else from the
 * shader's default. Renderers share a material until one asks for its own, and from then on the
 * two change independently. Asset tests write a file to the temporary directory and load it by
 * name through Resources.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {

class MaterialTest : public test::EngineTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is fully on
    // disk before a load can look for it.
    void WriteResource(const std::string& file, const std::string& text) {
        std::ofstream(tempDir() + "/" + file) << text;
        Resources::AddSearchPath(tempDir());
    }
};

TEST_F(MaterialTest, ShaderDefaultsAnswerUntilAPropertyIsSet) {
    Material* m = Material::Create("Outline", "Wagon");
    EXPECT_TRUE(m->HasProperty("_Thickness"));
    EXPECT_TRUE(m->HasProperty("_BaseColor"));
    EXPECT_FALSE(m->HasProperty("_Wobble"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Thickness"), 0.0f);
    // Nothing has been set yet, so these values come from the shader. For Outline, color() reads
    // _BaseColor, as the red set below shows.
    EXPECT_EQ(m->color(), Color::white());
    m->SetFloat("_Thickness", 0.0005f);
    m->SetColor("_BaseColor", Color::red());
    EXPECT_FLOAT_EQ(m->GetFloat(Shader::PropertyToID("_Thickness")), 0.0005f);
    EXPECT_EQ(m->color(), Color::red());
    // Missing properties read as nothing, and setting one adds it.
    EXPECT_EQ(m->GetColor("_Wobble"), Color::clear());
    EXPECT_FLOAT_EQ(m->GetFloat("_Wobble"), 0.0f);
    m->SetFloat("_Wobble", 2.0f);
    EXPECT_TRUE(m->HasProperty("_Wobble"));
}

// SetColor without a name must write the property that the given shader uses as its main colour,
// and the named read proves which one that was.
TEST_F(MaterialTest, MainColourFollowsTheShadersOwnProperty) {
    struct Case {
        const char* shader;
        const char* property;
    };
    for (Case c : {Case{"Lit", "_BaseColor"}, Case{"Standard", "_Color"}, Case{"Unlit/Color", "_Color"},
                   Case{"Skybox", "_Tint"}}) {
        Material* m = Material::Create(c.shader);
        m->SetColor(Color::green());
        EXPECT_EQ(m->GetColor(c.property), Color::green()) << c.shader;
    }
    // A shader name outside the known ones uses _Color as its main colour.
    Material* unknown = Material::Create("Custom/Thing");
    unknown->SetColor("_Color", Color::blue());
    EXPECT_EQ(unknown->color(), Color::blue());
}

TEST_F(MaterialTest, PropertyIdsAreStableAndNamed) {
    int id = Shader::PropertyToID("_Thickness");
    // Asking again for the same name must give the same number, because callers may look an id up
    // once and keep it. The id also leads back to its name.
    EXPECT_EQ(Shader::PropertyToID("_Thickness"), id);
    EXPECT_NE(Shader::PropertyToID("_BaseColor"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_Thickness");
}

TEST_F(MaterialTest, MaterialAssetsLoadByNameWithTheirProperties) {
    WriteResource("Rust.json", R"({"type": "Material", "shader": "Outline",
        "colors": {"_BaseColor": [0.5, 0.25, 0, 1]}, "floats": {"_Thickness": 0.002}})");
    Material* m = Resources::Load<Material>("Rust");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader(), "Outline");
    // The four numbers in the file are red, green, blue and alpha in that order.
    EXPECT_EQ(m->color(), Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Thickness"), 0.002f);
}

TEST_F(MaterialTest, BrokenMaterialAssetIsLoggedAndLoadsAsNothing) {
    // The colour is a word where four numbers are expected. The load gives null instead of a
    // half-filled material, and the log names the file so that the mistake can be found.
    WriteResource("Broken.json", R"({"type": "Material", "colors": {"_BaseColor": "red"}})");
    EXPECT_EQ(Resources::Load<Material>("Broken"), nullptr);
    EXPECT_TRUE(test::Logged("Broken.json"));
}

TEST_F(MaterialTest, RendererMaterialIsItsOwnCopyMadeOnce) {
    GameObject* a = Primitive::Create(PrimitiveType::Cube, "A");
    GameObject* b = Primitive::Create(PrimitiveType::Cube, "B");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    Material* shared = ra->sharedMaterial();
    // Both cubes must start with the same material, or the checks on separation below would prove
    // nothing.
    ASSERT_EQ(shared, rb->sharedMaterial());
    // The first call to material() makes a copy and puts it in the renderer's slot. Later calls,
    // and sharedMaterial() too, then return that copy, so no further one is made.
    Material* own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own);
    EXPECT_EQ(ra->sharedMaterial(), own);
    EXPECT_EQ(own->name(), shared->name() + " (Instance)");
    own->SetColor(Color::red());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white());
    // A change to the shared material reaches only B, which still uses it; A keeps the red of its
    // own copy.
    shared->SetColor(Color::blue());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::blue());
    EXPECT_EQ(ra->material()->color(), Color::red());
}

TEST_F(MaterialTest, MaterialsGivesCopiesOfEverySlot) {
    GameObject* go = GameObject::Create("Wagon");
    auto* r = go->AddComponent<MeshRenderer>();
    Material* body = Material::Create("Lit", "Body");
    Material* outline = Material::Create("Outline", "Outline");
    r->SetSharedMaterials({body, outline});
    // Each slot is copied in its place, so index 1 is still the outline. The second call at the
    // end must return the same pointers and not a new set of copies.
    std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], outline);
    EXPECT_EQ(own[1]->shader(), "Outline");
    EXPECT_EQ(r->materials(), own);
}

TEST_F(MaterialTest, CopiesNoRendererUsesAreFreedWhenASceneLoads) {
    SceneManager::RegisterScene(1, "Next", [] {});
    GameObject* keep = Primitive::Create(PrimitiveType::Cube, "Keep");
    Object::DontDestroyOnLoad(keep);
    // A Ref turns false once its object is destroyed, so both copies can be tested after the load
    // without touching freed memory.
    Ref<Material> kept = keep->GetComponent<MeshRenderer>()->material();
    Ref<Material> dropped = Primitive::Create(PrimitiveType::Sphere)->GetComponent<MeshRenderer>()->material();
    // The load destroys the sphere, which leaves its material copy without a renderer, and such a
    // copy is freed. The cube survives through DontDestroyOnLoad, so its copy is still in use and
    // must stay.
    SceneManager::LoadSceneNow(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
}

TEST_F(MaterialTest, MaterialTweensChangeNamedProperties) {
    Material* m = Material::Create("Outline");
    Tween::Float(m, 0.001f, "_Thickness", 0.2f);
    Tween::Color(m, Color::red(), "_OutlineColor", 0.2f);
    // Without a property name the tween runs on the main colour, which for Outline is not
    // _OutlineColor. Three tweens on one material can therefore run side by side.
    Tween::Color(m, Color::black(), 0.2f);
    Step(12);
    EXPECT_FLOAT_EQ(m->GetFloat("_Thickness"), 0.001f);
    EXPECT_EQ(m->GetColor("_OutlineColor"), Color::red());
    EXPECT_EQ(m->color(), Color::black());
    // Fade drives the alpha of the main colour. 12 frames of 1/60 s match its 0.2 s.
    Tween::Fade(m, 0.0f, 0.2f);
    Step(12);
    EXPECT_FLOAT_EQ(m->color().a, 0.0f);
}

TEST_F(MaterialTest, TweenOfADestroyedMaterialStopsQuietly) {
    Material* m = Material::Create("Outline");
    Tween tw = Tween::Float(m, 1.0f, "_Thickness", 0.5f);
    Step(3);
    // The tween is about 0.05 s into its 0.5 s when its target goes. The 60 frames that follow run
    // past its planned end, so a late write or a completion message would show up.
    Object::DestroyImmediate(m);
    Step(60);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

}  // namespace

namespace {

TEST_F(MaterialTest, TextureRepeatsAreReadAndKeptByRendererCopies) {
    WriteResource("Planks.json", R"({"type": "Material", "mainTextureScale": [4, 2], "mainTextureOffset": [0.5, 0]})");
    Material* m = Resources::Load<Material>("Planks");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mainTextureScale, Vector2(4, 2));
    EXPECT_EQ(m->mainTextureOffset, Vector2(0.5f, 0));
    // An instance has to take over the repeat and offset along with the properties, or a
    // renderer's own copy would show its texture at another scale.
    Material* copy = Material::CreateInstance(*m);
    EXPECT_EQ(copy->mainTextureScale, Vector2(4, 2));
    EXPECT_EQ(copy->mainTextureOffset, Vector2(0.5f, 0));
    // Without a word on it a material shows its texture once.
    WriteResource("Plain.json", R"({"type": "Material"})");
    EXPECT_EQ(Resources::Load<Material>("Plain")->mainTextureScale, Vector2(1, 1));
}

}  // namespace
