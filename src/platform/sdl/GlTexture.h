#pragma once

#include <cstdint>

namespace engine {

// A 2D RGBA texture on the GPU.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Uploads RGBA8 pixels (rows bottom to top); `smooth` picks linear filtering, `mipmaps` builds them.
    void Upload(int width, int height, const uint8_t* rgba, bool smooth = true, bool mipmaps = false, bool repeat = false);
    // Uploads one coverage byte per pixel, read as white with that alpha (a quarter of RGBA's memory).
    void UploadCoverage(int width, int height, const uint8_t* coverage, bool smooth = true, bool mipmaps = false);
    // Binds the texture to a texture unit.
    void Bind(int unit = 0) const;

    unsigned id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    unsigned _id = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
