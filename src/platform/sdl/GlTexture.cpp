/*
 * Creates a GL texture on the first upload and reuses its id for later ones, so both upload paths
 * replace the image in place. They leave the texture bound on whichever unit is active, and Bind
 * selects the unit for drawing. Every call that reaches GL needs the context current, including
 * the destructor.
 */
#include "platform/sdl/GlTexture.h"

#include "platform/sdl/GlFunctions.h"

namespace engine {

using namespace gl;

GlTexture::~GlTexture() {
    if (_id) glDeleteTextures(1, &_id);
}

void GlTexture::Upload(int width, int height, const uint8_t* rgba, bool smooth, bool mipmaps, bool repeat) {
    if (!_id) glGenTextures(1, &_id);
    _width = width;
    _height = height;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter must not be a mipmap one, GL's default, or the texture
    // is incomplete and samples as black.
    GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::UploadCoverage(int width, int height, const uint8_t* coverage, bool smooth, bool mipmaps) {
    if (!_id) glGenTextures(1, &_id);
    _width = width;
    _height = height;
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed: at GL's default alignment of 4, a 5-pixel row would be read as 8
    // bytes and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    // The swizzle makes a stored byte of 128 sample as (1, 1, 1, 0.502).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    const GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Bind(int unit) const {
    // The unit stays active afterwards, so a later upload binds there too.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace engine
