/*
 * Checks mesh data: the built-in shapes and their coarse versions, meshes loaded from JSON,
 * renderer bounds, private mesh copies and blend shape weights. The shape test runs once per entry
 * of a parameter list, while the others build what they need themselves. Triangles are three
 * vertex indices in a row, wound clockwise as seen from outside, and normals are derived from that
 * winding when a file gives none.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

class MeshTest : public test::EngineTest {};

// One shape and the full extent its bounds should have; a zero marks the axis along which the
// shape is flat.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

// GoogleTest finds this by argument lookup and uses it to print a failing parameter. Without it
// the report would show the raw bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << EnumName(c.type); }

// MeshTest already brings the GoogleTest base class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring that base in twice.
class PrimitiveShapes : public MeshTest, public ::testing::WithParamInterface<PrimitiveCase> {};

TEST_P(PrimitiveShapes, HaveTheirSizeAndFacesThatWindClockwiseSeenFromOutside) {
    const PrimitiveCase& c = GetParam();
    Mesh* m = Mesh::GetPrimitive(c.type);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Validate(), "");
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_EQ(m->bounds().center, Vector3::zero());
    EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-4f);
    ASSERT_FALSE(m->triangles.empty());
    // The cross product of two edges points to the side from which the corners run clockwise in
    // this left-handed space. It must agree with the sum of the three vertex normals, which stands
    // for the outside even on curved shapes. The strict comparison also rejects triangles without
    // area, whose cross product is zero.
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
        size_t a = static_cast<size_t>(m->triangles[t]), b = static_cast<size_t>(m->triangles[t + 1]),
               d = static_cast<size_t>(m->triangles[t + 2]);
        Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
        Vector3 outward = m->normals[a] + m->normals[b] + m->normals[d];
        ASSERT_GT(Vector3::Dot(face, outward), 0.0f) << EnumName(c.type) << " triangle " << t / 3;
    }
    // The same pointer again means the mesh is shared by its users, so changing it in place would
    // change it for all of them.
    EXPECT_EQ(Mesh::GetPrimitive(c.type), m);  // made once
}

// Capsule and cylinder are 2 high, the plane lies flat in x and z, and the quad stands upright in
// x and y. The last argument names each test after its shape, and such names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveShapes,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return EnumName(info.param.type); });

TEST_F(MeshTest, RoundPrimitivesHaveACoarseVersionOfTheSameSizeAndFlatOnesNone) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const Mesh* full = Mesh::GetPrimitive(type);
        const Mesh* coarse = Mesh::CoarseVersionOf(full);
        ASSERT_NE(coarse, nullptr) << EnumName(type);
        EXPECT_EQ(coarse->Validate(), "");
        // The coarse version may have at most half the triangles. Its bounds must still match, so
        // that swapping one for the other does not change the size on screen.
        EXPECT_LE(coarse->triangles.size() * 2, full->triangles.size()) << EnumName(type);
        EXPECT_NEAR((coarse->bounds().size() - full->bounds().size()).magnitude(), 0.0f, 1e-4f) << EnumName(type);
        EXPECT_EQ(Mesh::CoarseVersionOf(full), coarse);  // made once
    }
    // Flat-sided shapes have nothing to save, so the answer is null, and a caller has to be ready
    // for that. Null as input gives null as well.
    EXPECT_EQ(Mesh::CoarseVersionOf(Mesh::GetPrimitive(PrimitiveType::Cube)), nullptr);
    // A sphere of the game's own (another size, another detail) is drawn as it is.
    EXPECT_EQ(Mesh::CoarseVersionOf(Mesh::CreateSphere(1.0f, 24, 16)), nullptr);
    EXPECT_EQ(Mesh::CoarseVersionOf(nullptr), nullptr);
}

TEST_F(MeshTest, RendererBoundsFollowTheTransform) {
    GameObject* cube = Primitive::Create(PrimitiveType::Cube);
    cube->transform()->SetPosition({0, 5, 0});
    cube->transform()->SetLocalScale({2, 1, 4});
    Bounds b = cube->GetComponent<MeshRenderer>()->bounds();
    EXPECT_EQ(b.center, Vector3(0, 5, 0));
    EXPECT_EQ(b.size(), Vector3(2, 1, 4));
    // A quarter turn about y swaps the extents along x and z: 2 by 4 becomes 4 by 2. The bounds
    // are held by value in b, so they have to be fetched again after the turn.
    cube->transform()->SetEulerAngles({0, 90, 0});
    b = cube->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

TEST_F(MeshTest, MeshAssetsLoadAndBadTrianglesAreDroppedWithAMessage) {
    // The edges from the first corner are (0,1,0) and (1,0,0), and their cross product is
    // (0,0,-1). This is the normal expected below, since the file lists none.
    std::ofstream(tempDir() + "/Ramp.json") << R"({"type": "Mesh", "vertices": [[0,0,0],[0,1,0],[1,0,0]],
        "triangles": [0, 1, 2], "blendShapes": ["Open", "Close"]})";
    // With one vertex only index 0 is valid. Index 1 is the first bad one, so the message names it
    // and not the 7 after it.
    std::ofstream(tempDir() + "/Bad.json") << R"({"type": "Mesh", "vertices": [[0,0,0]], "triangles": [0, 1, 7]})";
    Resources::AddSearchPath(tempDir());
    Mesh* ramp = Resources::Load<Mesh>("Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->triangles.size(), 3u);
    ASSERT_EQ(ramp->normals.size(), 3u);
    EXPECT_EQ(ramp->normals[0], Vector3(0, 0, -1));  // worked out from the winding
    EXPECT_EQ(ramp->bounds().max(), Vector3(1, 1, 0));
    EXPECT_EQ(ramp->GetBlendShapeIndex("Close"), 1);
    // An unknown blend shape name gives -1, which is not a valid index.
    EXPECT_EQ(ramp->GetBlendShapeIndex("Smile"), -1);
    Mesh* bad = Resources::Load<Mesh>("Bad");
    ASSERT_NE(bad, nullptr);
    // The mesh itself still loads; just its bad triangle is left out.
    EXPECT_TRUE(bad->triangles.empty());
    EXPECT_TRUE(test::Logged("Mesh 'Bad': a triangle names vertex 1 of 1"));
}

TEST_F(MeshTest, FilterMeshIsAPrivateCopy) {
    GameObject* go = Primitive::Create(PrimitiveType::Quad);
    auto* filter = go->GetComponent<MeshFilter>();
    Mesh* shared = filter->sharedMesh.get();
    // The first call to mesh() makes the copy and later calls return the same one. Writing to its
    // vertices must leave the shared mesh as it was.
    Mesh* own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->mesh(), own);
    own->vertices[0] = {9, 9, 9};
    EXPECT_NE(shared->vertices[0], Vector3(9, 9, 9));
}

TEST_F(MeshTest, BlendShapeWeightsAreKeptByIndex) {
    auto* r = GameObject::Create("Face")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(2), 0.0f);
    // Index 2 is set before 0 and 1, so the weights have to make room for a gap. Index 1 was never
    // set and must read 0.
    r->SetBlendShapeWeight(2, 75.0f);
    r->SetBlendShapeWeight(0, 10.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(2), 75.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 10.0f);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(1), 0.0f);
    // A negative index is reported in the log and does not throw.
    r->SetBlendShapeWeight(-1, 5.0f);
    EXPECT_TRUE(test::Logged("blend shape index -1 is out of range"));
}

}  // namespace
