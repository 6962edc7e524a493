#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/FontAtlas.h"

namespace engine {

// The game's fonts (DejaVu Sans, regular and bold), baked on demand at a few pixel sizes; text
// of other sizes scales the nearest larger bake. Each face's file is read once for all its sizes.
class FontLibrary {
public:
    // Looks for the font files in these folders, in order.
    explicit FontLibrary(std::vector<std::string> folders = DefaultFolders());

    // The atlas to draw `pixelSize` text with, or null when the font files are missing (logged once).
    const FontAtlas* Get(bool bold, float pixelSize);
    // The baked size used for a requested size.
    static float BakeSize(float pixelSize);
    // $DEADLINE_FONT_DIR, the asset folder's fonts/, then the system's DejaVu folder.
    static std::vector<std::string> DefaultFolders();

private:
    std::string FindFile(bool bold) const;
    // Reads a face's file the first time one of its sizes is baked; false with the reason.
    bool ReadFace(bool bold, const std::string& path, std::string& error);

    std::vector<std::string> _folders;
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> _atlases;
    std::shared_ptr<const std::vector<uint8_t>> _files[2];  // each face's file, read once for all its sizes
    bool _failed[2] = {false, false};
};

}  // namespace engine
