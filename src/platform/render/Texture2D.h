#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Enum.h"
#include "platform/math/Color.h"

namespace engine {

ENGINE_ENUM(FilterMode, int, Point = 0, Bilinear = 1, Trilinear = 2)
ENGINE_ENUM(TextureWrapMode, int, Repeat = 0, Clamp = 1, Mirror = 2)

// An image of RGBA8 pixels, row 0 at the bottom. Loaded from .png, .jpg and .tga files through
// Resources, or made in code.
class Texture2D : public Asset {
public:
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return _width; }
    int height() const { return _height; }
    // Four bytes per pixel, rows from the bottom up.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Bumped by Apply, so a renderer uploads the pixels again.
    uint32_t version() const { return _version; }

    // The pixel at (x, y), clamped to the edges.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Sends pixel changes to the renderer.
    void Apply() { ++_version; }
    // New size; the pixels become transparent black.
    void Reinitialize(int width, int height);
    // Decodes PNG, JPEG or TGA data into this texture; false with `error` set when it cannot.
    bool LoadImage(const std::vector<uint8_t>& bytes, std::string& error);

    // A new texture freed with the engine.
    static Texture2D* Create(std::string name, int width, int height, Color fill = Color::white());
    static Texture2D* Load(const std::string& path, std::string& error);
    // Shared 4x4 textures.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint32_t _version = 1;
};

}  // namespace engine
