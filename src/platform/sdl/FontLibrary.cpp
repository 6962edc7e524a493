/*
 * Finds, reads and bakes the two font faces the first time a size is asked for, and keeps the
 * results. Get rounds the size to a bake size and looks in the cache; on a miss it goes through
 * FindFile, ReadFace and FontAtlas::Bake. A failure marks the whole face as failed, after which
 * bold requests fall back to regular and regular ones return null.
 */
#include "platform/sdl/FontLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace engine {

namespace {

// The small sizes serve far 3D labels: a big atlas drawn that small loses its thin strokes.
constexpr float kBakeSizes[] = {6, 8, 12, 16, 20, 24, 32, 48, 64};
// Indexed by the bold flag: 0 is regular, 1 is bold.
constexpr const char* kFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

}  // namespace

FontLibrary::FontLibrary(std::vector<std::string> folders) : _folders(std::move(folders)) {}

std::vector<std::string> FontLibrary::DefaultFolders() {
    std::vector<std::string> folders;
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("DEADLINE_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    if (!Resources::assetRoot().empty()) folders.push_back(Resources::assetRoot() + "/fonts");
    // Where Debian's fonts-dejavu-core puts them.
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    return folders;
}

// Relies on kBakeSizes being in ascending order: 13 gives 16, and anything above 64 gives 64, to
// be scaled up.
float FontLibrary::BakeSize(float pixelSize) {
    for (float s : kBakeSizes)
        if (pixelSize <= s) return s;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

std::string FontLibrary::FindFile(bool bold) const {
    std::error_code ec;
    for (const std::string& folder : _folders) {
        std::filesystem::path p = std::filesystem::path(folder) / kFiles[bold ? 1 : 0];
        // The error_code form doesn't throw, so a folder that can't be examined is passed over.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool FontLibrary::ReadFace(bool bold, const std::string& path, std::string& error) {
    if (_files[bold]) return true;
    // Opened at the end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        error = "cannot be read";
        return false;
    }
    // Read at its size: the face stays in memory for every later bake.
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
        error = "cannot be read";
        return false;
    }
    _files[bold] = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    return true;
}

const FontAtlas* FontLibrary::Get(bool bold, float pixelSize) {
    const float size = BakeSize(pixelSize);
    // Bake sizes are whole numbers, so the cast loses nothing; requests for 13 and 15.5 share the
    // key 16.
    const auto key = std::make_pair(bold, static_cast<int>(size));
    if (auto it = _atlases.find(key); it != _atlases.end()) return it->second.get();
    // The regular face has no further fallback, so this recursion goes one level deep at most.
    if (_failed[bold]) return bold ? Get(false, pixelSize) : nullptr;
    const std::string path = FindFile(bold);
    std::string error;
    auto atlas = std::make_unique<FontAtlas>();
    if (path.empty())
        error = std::string("Font ") + kFiles[bold] + " not found (install fonts-dejavu-core); " +
                (bold ? "bold text uses the regular font" : "text is not drawn");
    else if (!ReadFace(bold, path, error) || !atlas->Bake(_files[bold], size, error))
        error = "font " + path + ": " + error;
    if (!error.empty()) {
        _failed[bold] = true;
        Debug::LogError(error);
        return bold ? Get(false, pixelSize) : nullptr;
    }
    // The map owns the atlas through a unique_ptr, so the returned pointer stays valid as more
    // sizes are added.
    return _atlases.emplace(key, std::move(atlas)).first->second.get();
}

}  // namespace engine
