#pragma once

// Writing RGBA8 PNG files, for the build-time texture generator. The file that includes this
// first with TOOLS_PNG_IMPLEMENTATION defined carries the encoder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef TOOLS_PNG_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace tools {

// Writes `rgba` (rows from the top, four bytes a pixel) through a temporary file, so a broken
// run never leaves half an image.
inline bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    if (!stbi_write_png(tmp.string().c_str(), width, height, 4, rgba.data(), width * 4)) return false;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace tools
