/*
 * Checks how data files become assets and templates: lookup by name, caching, and reports on bad
 * input. The tests write JSON files to a temporary asset folder and load them by a name relative
 * to the resources or templates folder, without the file ending. A first load reads the file,
 * fills the fields and calls OnLoaded; a later one returns the same object. A load that fails
 * gives null and logs why.
 */
#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "platform/core/Asset.h"
#include "platform/core/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

using namespace engine;

namespace {

class Tuning : public Asset {
public:
    float walkSpeed = 0.0f;        // units per second
    std::vector<int> steps;        // step lengths
    Ref<GameObject> prefab;        // a template to copy
    // Not among the visited fields, so a file cannot set it. It counts real loads, not calls to
    // Load.
    int loadedCalls = 0;

    // Also the list of accepted keys: apart from type, a key that is not named here makes the load
    // fail.
    void Fields(FieldVisitor& v) override { v("walkSpeed", walkSpeed)("steps", steps)("prefab", prefab); }
    void OnLoaded() override { ++loadedCalls; }
};
ENGINE_REGISTER(Tuning);

class ResourcesTest : public test::EngineTest {
protected:
    EngineOptions Options() override {
        EngineOptions o = test::EngineTest::Options();
        o.assetRoot = tempDir() + "/assets";
        return o;
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = tempDir() + "/assets/" + relative;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so a load right after it sees
        // the whole text.
        std::ofstream(p) << text;
    }
};

TEST_F(ResourcesTest, LoadsADataAssetOnceAndKeepsIt) {
    // Has to be there when Walk is loaded, because Walk's prefab field refers to it by name.
    Write("templates/Coin.json", R"({ "objects": [ { "id": "coin" } ] })");
    Write("resources/Walk.json", R"({ "type": "Tuning", "walkSpeed": 2.5, "steps": [1, 2], "prefab": { "template": "Coin" } })");
    Tuning* t = Resources::Load<Tuning>("Walk");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->walkSpeed, 2.5f);
    EXPECT_EQ(t->steps, (std::vector<int>{1, 2}));
    ASSERT_TRUE(t->prefab);
    EXPECT_TRUE(t->prefab->isTemplate());
    // The same pointer and not an equal copy, so users of one name share one asset and see each
    // other's changes to it.
    EXPECT_EQ(Resources::Load<Tuning>("Walk"), t);
    EXPECT_EQ(t->loadedCalls, 1);
}

TEST_F(ResourcesTest, LoadAllReadsAFolderInNameOrder) {
    // b is written before a, so the order of creation cannot pass for name order. The text file is
    // left out of the count.
    Write("resources/Dialogs/b.json", R"({ "type": "Tuning", "walkSpeed": 2 })");
    Write("resources/Dialogs/a.json", R"({ "type": "Tuning", "walkSpeed": 1 })");
    Write("resources/Dialogs/notes.txt", "ignored");
    auto all = Resources::LoadAll<Tuning>("Dialogs");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_FLOAT_EQ(all[0]->walkSpeed, 1.0f);
    // The asset's name keeps its folder, whereas a template is named after its file alone.
    EXPECT_EQ(all[0]->name(), "Dialogs/a");
}

TEST_F(ResourcesTest, MissingOrBrokenAssetsAreReportedOnceAndGiveNull) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // 1e39 is valid JSON but above the largest float, about 3.4e38, and 2.5 is a number but not a
    // whole one. Both are refused rather than cut to fit.
    const Case cases[] = {
        {"{ oops", "not valid JSON"},
        {R"({ "type": "Tuning", "walkSped": 1 })", "unknown field 'walkSped'"},
        {R"({ "type": "Tuning", "walkSpeed": "fast" })", "expected a number"},
        {R"({ "type": "Nothing" })", "unknown asset type"},
        {R"({ "type": "Tuning", "walkSpeed": 1e39 })", "field 'walkSpeed': number out of range"},
        {R"({ "type": "Tuning", "steps": [1, 2.5] })", "field 'steps': expected a whole number"},
        {R"({ "type": "Tuning", "prefab": { "template": 4 } })", "assets can refer to templates and other assets only"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, Bad0 to Bad6: a failure is reported once, so a reused name
        // could stay silent and fail the log checks.
        std::string name = "Bad" + std::to_string(n++);
        Write("resources/" + name + ".json", c.text);
        // Drops the lines of earlier cases, so the checks below see just this one's.
        Debug::ClearLines();
        EXPECT_EQ(Resources::Load<Tuning>(name), nullptr) << c.text;
        EXPECT_TRUE(test::Logged(name + ".json")) << c.text;
        EXPECT_TRUE(test::Logged(c.mentions)) << c.text;
    }
    // Names from data files stay inside the asset folders.
    Write("Outside.json", R"({ "type": "Tuning" })");
    // Outside.json does exist, one level above resources, so a null for it comes from the check of
    // the name and not from a missing file. The third name starts in a folder and still climbs
    // out.
    for (const char* name : {"../Outside", "/etc/passwd", "Dialogs/../../Outside"}) {
        Debug::ClearLines();
        EXPECT_EQ(Resources::Load<Tuning>(name), nullptr) << name;
        EXPECT_TRUE(test::Logged(std::string("'") + name + "' is not a resource name")) << name;
    }
    Debug::ClearLines();
    EXPECT_EQ(Resources::Load<Tuning>("Nowhere"), nullptr);
    EXPECT_EQ(Resources::Load<Tuning>("Nowhere"), nullptr);
    EXPECT_EQ(Debug::Lines().size(), 1u);  // once, not every time
}

TEST_F(ResourcesTest, PrimitiveMeshesLoadByNameUnlessAFileTakesTheName) {
    Write("templates/Ball.json", R"({ "objects": [ { "id": "ball", "components": [
        { "type": "MeshFilter", "mesh": "Meshes/Sphere" } ] } ] })");
    GameObject* ball = Resources::LoadTemplate("Ball");
    ASSERT_NE(ball, nullptr);
    // Compared as pointers: the name gives the built-in mesh itself, not a copy.
    EXPECT_EQ(ball->GetComponent<MeshFilter>()->sharedMesh.get(), Mesh::GetPrimitive(PrimitiveType::Sphere));
    for (const char* shape : {"Capsule", "Cylinder", "Cube", "Plane", "Quad"})
        EXPECT_NE(Resources::Load<Mesh>(std::string("Meshes/") + shape), nullptr) << shape;
    // A mesh file of the same name is the one a scene means.
    Write("resources/Meshes/Cylinder.json", R"({ "type": "Mesh", "vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]],
        "triangles": [0, 1, 2] })");
    // The loop above already loaded the built-in cylinder by this name, and that result must not
    // hide the file. The three vertices show that the mesh came from the file.
    Mesh* fromFile = Resources::Load<Mesh>("Meshes/Cylinder");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->vertexCount(), 3);
    // Neither a file nor a built-in shape has this name.
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/Pyramid"), nullptr);
    EXPECT_TRUE(test::Logged("Pyramid"));
}

TEST_F(ResourcesTest, TemplateInAFolderIsNamedAfterItsFile) {
    Write("templates/props/Crate.json", R"({ "objects": [ { "id": "box" } ] })");
    GameObject* crate = Resources::LoadTemplate("props/Crate");
    ASSERT_NE(crate, nullptr);
    // Neither the path props/Crate nor the id box becomes the name.
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(Resources::LoadTemplate("props/Crate"), crate);
    // A copy gets the suffix (Clone), which tells it from the template by name.
    EXPECT_EQ(Object::Instantiate(crate)->name(), "Crate(Clone)");
}

}  // namespace
