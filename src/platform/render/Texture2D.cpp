/*
 * Stores images as RGBA bytes and fills them from code or from encoded files. Load reads a file
 * and passes its bytes to LoadImage, which decodes them and flips the rows to the bottom-up order
 * used here. Create, Load and the shared white and black textures hand their result to
 * Resources::Adopt. SetPixel and Fill leave the version alone, so a caller must follow them with
 * Apply for a renderer to notice the change.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"

// The image decoder lives in this file only, with its functions kept private to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

ENGINE_REGISTER(Texture2D);

namespace {

const bool s_loader = [] {
    Resources::RegisterLoader(typeid(Texture2D), {".png", ".jpg", ".jpeg", ".tga"},
                              [](const std::string& path, std::string& error) -> Object* { return Texture2D::Load(path, error); });
    return true;
}();

// Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

}  // namespace

Color Texture2D::GetPixel(int x, int y) const {
    // With no pixels the clamps below would have no valid index to land on.
    if (_width <= 0 || _height <= 0) return Color::clear();
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    // In a texture 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the image are dropped, unlike reads, which clamp to the edge.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, c);
}

void Texture2D::Reinitialize(int width, int height) {
    // Negative sizes count as zero, which leaves an empty texture.
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
    ++_version;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copying below can rely on four
    // bytes per pixel; channels only receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = std::string("not a readable image (") + (reason ? reason : "unknown") + ")";
        // Nothing has been changed yet, so the texture keeps its old size and pixels.
        return false;
    }
    _width = w;
    _height = h;
    _pixels.resize(static_cast<size_t>(w) * h * 4);
    // Files store the top row first; ours starts at the bottom.
    const size_t row = static_cast<size_t>(w) * 4;
    // With three rows, file row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&_pixels[static_cast<size_t>(h - 1 - y) * row], data + y * row, row);
    stbi_image_free(data);
    ++_version;
    return true;
}

Texture2D* Texture2D::Create(std::string name, int width, int height, Color fill) {
    auto* t = new Texture2D();
    t->SetName(std::move(name));
    t->Reinitialize(width, height);
    t->Fill(fill);
    Resources::Adopt(t);
    return t;
}

Texture2D* Texture2D::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* t = new Texture2D();
    // Adopt is called only after decoding succeeds, so a failed texture still belongs to this
    // function and is deleted here.
    if (!t->LoadImage(bytes, error)) {
        error = path + ": " + error;
        delete t;
        return nullptr;
    }
    Resources::Adopt(t);
    return t;
}

Texture2D* Texture2D::whiteTexture() {
    static RunStatic<Ref<Texture2D>> white;
    // Created on the first call, and again if the reference has become empty since.
    if (!white.value) white.value = Create("white", 4, 4, Color::white());
    return white.value.get();
}

Texture2D* Texture2D::blackTexture() {
    static RunStatic<Ref<Texture2D>> black;
    if (!black.value) black.value = Create("black", 4, 4, Color::black());
    return black.value.get();
}

}  // namespace engine
