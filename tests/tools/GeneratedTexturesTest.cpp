// The textures made at build time, as the game loads them: each is a real PNG with a picture on
// it (not one flat colour), the plates show ten different digits, the surfaces tile, and every
// texture that a shipped material names is there.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "platform/core/Resources.h"
#include "platform/render/Texture2D.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(DEADLINE_TEST_DIR) / ".." / "assets";

const char* const kTextures[] = {
    "Pictures/Sun",     "Pictures/House",    "Pictures/Fish",   "Pictures/Tree",     "Pictures/Heart",
    "Pictures/Boat",    "Pictures/Blank",    "Marks/Cross",       "Marks/Circle",    "Marks/Triangle",    "Marks/Square",
    "Marks/Arrow",      "Marks/Tick",        "Marks/Chicken",   "Marks/Spider",      "Icons/Coin",
    "Icons/Guitar",     "Icons/Spray",       "Icons/Radar",     "Icons/Limbs",       "Icons/Aspirin",
    "Icons/Key",        "Icons/Boost",       "Stars/Star4",     "Stars/Star5",       "Stars/Star6",
    "Stars/Star7",      "Stars/Star8",       "Surfaces/Concrete", "Surfaces/Tiles",  "Surfaces/RustedMetal",
    "Surfaces/Wood",    "Surfaces/Gravel",   "Surfaces/Rails",
};
const char* const kSurfaces[] = {"Concrete", "Tiles", "RustedMetal", "Wood", "Gravel", "Rails"};

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Spread of brightness as the image looks on black, and how much of the image is opaque.
void Measure(const Texture2D& t, float& spread, float& opaque) {
    double sum = 0, sq = 0;
    int solid = 0;
    const int n = t.width() * t.height();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color c = t.GetPixel(x, y);
            solid += c.a >= 0.5f;
            const double l = Luma(c) * c.a;
            sum += l;
            sq += l * l;
        }
    opaque = static_cast<float>(solid) / static_cast<float>(n);
    spread = static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
}

float ColumnStep(const Texture2D& t, int a, int b) {
    double d = 0;
    for (int y = 0; y < t.height(); ++y) d += std::fabs(Luma(t.GetPixel(a, y)) - Luma(t.GetPixel(b, y)));
    return static_cast<float>(d / t.height());
}

class GeneratedTexturesTest : public test::EngineTest {};

TEST_F(GeneratedTexturesTest, EveryTextureIsAPngWithAPictureOnIt) {
    for (const char* name : kTextures) {
        SCOPED_TRACE(name);
        const fs::path file = fs::path(DEADLINE_GENERATED_RESOURCES) / "Textures" / (std::string(name) + ".png");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        char signature[8] = {};
        in.read(signature, 8);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        Texture2D* t = Resources::Load<Texture2D>(std::string("Textures/") + name);
        ASSERT_NE(t, nullptr);
        EXPECT_GE(t->width(), 64);
        EXPECT_EQ(t->width(), t->height());
        float spread = 0, opaque = 0;
        Measure(*t, spread, opaque);
        EXPECT_GT(opaque, 0.05f);
        EXPECT_GT(spread, 0.03f);  // shapes or grain, never a flat fill
    }
}

TEST_F(GeneratedTexturesTest, MarksAndIconsArePaintOnAClearGround) {
    for (const char* name : {"Marks/Cross", "Marks/Circle", "Icons/Coin", "Icons/Key"}) {
        Texture2D* t = Resources::Load<Texture2D>(std::string("Textures/") + name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_LT(t->GetPixel(1, 1).a, 0.01f) << name;  // a corner shows the wall behind
        float spread = 0, opaque = 0;
        Measure(*t, spread, opaque);
        EXPECT_LT(opaque, 0.8f) << name;
    }
}

TEST_F(GeneratedTexturesTest, TheTenPlatesShowTenDifferentDigits) {
    std::vector<Texture2D*> plates;
    for (int d = 0; d < 10; ++d) {
        Texture2D* t = Resources::Load<Texture2D>("Textures/Plates/Plate" + std::to_string(d));
        ASSERT_NE(t, nullptr) << d;
        plates.push_back(t);
    }
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            int differ = 0;
            for (int y = 0; y < plates[a]->height(); ++y)
                for (int x = 0; x < plates[a]->width(); ++x)
                    differ += std::fabs(Luma(plates[a]->GetPixel(x, y)) - Luma(plates[b]->GetPixel(x, y))) > 0.5f;
            EXPECT_GT(differ, 100) << "plates " << a << " and " << b;
        }
}

TEST_F(GeneratedTexturesTest, SurfacesRunOnAcrossTheirEdges) {
    for (const char* name : kSurfaces) {
        Texture2D* t = Resources::Load<Texture2D>(std::string("Textures/Surfaces/") + name);
        ASSERT_NE(t, nullptr) << name;
        // The seam between the last column and the first of the next copy is a step like the
        // steps inside the image, not a jump between unrelated pixels.
        float inside = 0;
        for (int x = 1; x < t->width(); ++x) inside += ColumnStep(*t, x - 1, x);
        inside /= static_cast<float>(t->width() - 1);
        EXPECT_LT(ColumnStep(*t, t->width() - 1, 0), inside * 3.0f + 0.01f) << name;
    }
}

// Every "Textures/..." string in the shipped materials, templates and scenes.
void CollectTextureNames(const Json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.rfind("Textures/", 0) == 0) out.insert(s);
    } else if (j.is_structured()) {
        for (const Json& child : j) CollectTextureNames(child, out);
    }
}

TEST_F(GeneratedTexturesTest, EveryTextureTheShippedAssetsNameLoads) {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "templates", "resources"})
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            Json doc = Json::parse(in, nullptr, false);
            if (!doc.is_discarded()) CollectTextureNames(doc, names);
        }
    EXPECT_TRUE(names.count("Textures/Surfaces/Concrete"));
    for (const std::string& name : names) EXPECT_NE(Resources::Load<Texture2D>(name), nullptr) << name;
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

}  // namespace
