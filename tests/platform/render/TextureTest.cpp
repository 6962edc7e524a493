/*
 * Checks textures and sprites loaded by name from a folder of images, and textures painted in
 * code. The loading tests first write a file into the test's temporary folder and add that folder
 * to the search paths, then ask for the file by its name without the extension.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "EngineTest.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

class TextureTest : public test::EngineTest {
protected:
    // A 2x2 PNG: red top-left, green top-right, blue bottom-left, white bottom-right.
    void WritePng(const std::string& name) {
        const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // The last argument is the length of a row in bytes: 2 pixels of 4 channels make 8.
        stbi_write_png((tempDir() + "/" + name).c_str(), 2, 2, 4, px, 8);
        Resources::AddSearchPath(tempDir());
    }
};

TEST_F(TextureTest, PngLoadsByNameWithRowZeroAtTheBottom) {
    WritePng("Mark.png");
    Texture2D* t = Resources::Load<Texture2D>("Mark");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Mark");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), Color::red());
    EXPECT_EQ(t->GetPixel(1, 1), Color::green());
    EXPECT_EQ(t->GetPixel(0, 0), Color::blue());
    EXPECT_EQ(t->GetPixel(5, -3), Color::white());  // clamped to the bottom-right pixel
}

TEST_F(TextureTest, SpriteByNameCoversTheWholeImage) {
    WritePng("Icon.png");
    Sprite* s = Resources::Load<Sprite>("Icon");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->rect, Rect(0, 0, 2, 2));
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(s->name(), "Icon");
}

TEST_F(TextureTest, BrokenImageIsLoggedAndLoadsAsNothing) {
    std::ofstream(tempDir() + "/Bad.png") << "not an image";
    Resources::AddSearchPath(tempDir());
    EXPECT_EQ(Resources::Load<Texture2D>("Bad"), nullptr);
    EXPECT_TRUE(test::Logged("Bad.png: not a readable image"));
}

TEST_F(TextureTest, PixelsCanBeWrittenAndApplied) {
    Texture2D* t = Texture2D::Create("Paint", 4, 2, Color::black());
    // Taken before the writes, so that the higher number afterwards shows that the change was
    // noticed.
    uint32_t v = t->version();
    t->SetPixel(3, 1, Color(1, 0.5f, 0, 1));
    t->SetPixel(9, 9, Color::red());  // outside: ignored
    t->Apply();
    EXPECT_GT(t->version(), v);
    // An 8-bit channel has no exact half: the nearest steps are 127/255 (0.498) and 128/255
    // (0.502), both within one step of it.
    EXPECT_NEAR(t->GetPixel(3, 1).g, 0.5f, 1.0f / 255);
    EXPECT_EQ(t->GetPixel(0, 0), Color::black());
    EXPECT_EQ(Texture2D::whiteTexture()->GetPixel(1, 1), Color::white());
    // Compares pointers, so both calls must hand out the same texture.
    EXPECT_EQ(Texture2D::whiteTexture(), Texture2D::whiteTexture());
}

}  // namespace
