// scenetool: keeps scene and template files in their one written form, and starts new levels.
//   scenetool format FILE|DIR...   rewrites each file that is not canonical
//   scenetool check FILE|DIR...    lists the files that are not canonical, exit 1 if any
//   scenetool new FILE             writes a new level scene from the skeleton
// A folder stands for every .json file below it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonFormat.h"

namespace fs = std::filesystem;
using scenetool::OrderedJson;

namespace {

const char* const kUsage =
    "usage: scenetool format FILE|DIR...   write scene and template JSON in canonical form\n"
    "       scenetool check FILE|DIR...    list the files that are not canonical (exit 1 if any)\n"
    "       scenetool new FILE             write a new level scene from the skeleton: the level\n"
    "                                      shell (lighting, player rig at the spawn, level canvas,\n"
    "                                      sounds, ambience), a lit room and the exit 8 m ahead\n"
    "A folder stands for every .json file below it. A new level joins the build when its file\n"
    "is named NN_Name.json in assets/scenes.\n";

// Binary mode keeps line endings as they are, since the text is later compared byte for byte. An
// empty file reads as an empty text and is then rejected as JSON.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// A name that is not a folder is passed on as given, with no test of its extension or existence; a
// missing file is reported later, when reading it fails.
void Collect(const fs::path& arg, std::vector<fs::path>& files) {
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    } else {
        files.push_back(arg);
    }
}

// A bad file is reported and counted but does not stop the others; one such file is enough to make
// the result 1. With check set, no file is written.
int FormatFiles(const std::vector<fs::path>& files, bool check) {
    int bad = 0;
    for (const fs::path& file : files) {
        std::string text, formatted, error;
        if (!ReadFile(file, text)) {
            std::cerr << file.string() << ": cannot be read\n";
            ++bad;
            continue;
        }
        if (!scenetool::FormatText(text, formatted, error)) {
            std::cerr << file.string() << ": " << error << "\n";
            ++bad;
            continue;
        }
        if (formatted == text) continue;
        if (check) {
            std::cerr << file.string() << ": not in canonical form (scenetool format fixes it)\n";
            ++bad;
        } else if (!(std::ofstream(file, std::ios::binary | std::ios::trunc) << formatted)) {
            std::cerr << file.string() << ": cannot be written\n";
            ++bad;
        } else {
            std::cout << "formatted " << file.string() << "\n";
        }
    }
    return bad ? 1 : 0;
}

// The parts of the room are the same cube, told apart by name, position, scale and material; the
// material name is appended to "Materials/".
OrderedJson Block(const std::string& name, OrderedJson position, OrderedJson scale, const std::string& material) {
    return {{"name", name},
            {"position", std::move(position)},
            {"scale", std::move(scale)},
            {"components",
             {{{"type", "MeshFilter"}, {"mesh", "Meshes/Cube"}},
              {{"type", "MeshRenderer"}, {"materials", {"Materials/" + material}}},
              {{"type", "BoxCollider"}}}}};
}

// The smallest level that plays: a closed room, lit, with the spawn at one end and the exit at
// the other.
OrderedJson Skeleton() {
    OrderedJson objects = OrderedJson::array();
    objects.push_back({{"id", "shell"}, {"template", "LevelShell"}, {"position", {0, 0.05, 0}}});
    objects.push_back({{"id", "exit"}, {"template", "Exit"}, {"position", {0, 0, 8}}});
    // With a cube of side 1 centred on its position, the blocks close up exactly: the floor spans
    // x -4 to 4 and z -6 to 12 with its top at -0.5 + 1/2 = 0, and the ceiling starts at 3.25 -
    // 0.5/2 = 3.
    objects.push_back(Block("Floor", {0, -0.5, 3}, {8, 1, 18}, "Floor"));
    objects.push_back(Block("Ceiling", {0, 3.25, 3}, {8, 0.5, 18}, "Ceiling"));
    objects.push_back(Block("WallLeft", {-4.25, 1.5, 3}, {0.5, 3, 18}, "Wall"));
    objects.push_back(Block("WallRight", {4.25, 1.5, 3}, {0.5, 3, 18}, "Wall"));
    // 9 wide, not 8, to cover the ends of both side walls, each 0.5 thick.
    objects.push_back(Block("BackWall", {0, 1.5, -6.25}, {9, 3, 0.5}, "Wall"));
    objects.push_back(Block("EndWall", {0, 1.5, 12.25}, {9, 3, 0.5}, "Wall"));
    // The lamps sit 0.1 below the ceiling, one over the start and one just short of the exit.
    objects.push_back({{"name", "Lamp1"}, {"template", "LampRoom"}, {"position", {0, 2.9, 0}}});
    objects.push_back({{"name", "Lamp2"}, {"template", "LampRoom"}, {"position", {0, 2.9, 7}}});
    return {{"objects", objects}};
}

int NewLevel(const fs::path& file) {
    std::error_code ec;
    // An existing file is refused, so a level is not overwritten with the skeleton.
    if (fs::exists(file, ec)) {
        std::cerr << file.string() << ": exists; a new level needs a new file\n";
        return 1;
    }
    // Goes through Format, so the new file passes the check command as it stands.
    if (!(std::ofstream(file, std::ios::binary) << scenetool::Format(Skeleton()))) {
        std::cerr << file.string() << ": cannot be written\n";
        return 1;
    }
    std::cout << "wrote " << file.string() << "\n";
    return 0;
}

}  // namespace

// Returns 0 for success, 1 when a file fails and 2 for wrong usage.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << kUsage;
        return args.empty() ? 2 : 0;
    }
    const std::string command = args[0];
    std::vector<fs::path> files;
    for (size_t i = 1; i < args.size(); ++i) Collect(args[i], files);
    // Folder iteration has no fixed order, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (command == "new") {
        if (args.size() != 2) {
            std::cerr << "scenetool new takes one file\n";
            return 2;
        }
        return NewLevel(args[1]);
    }
    if (command != "format" && command != "check") {
        std::cerr << "scenetool: unknown command '" << command << "'\n" << kUsage;
        return 2;
    }
    // Also reached when the given folders hold no .json file, so that checking nothing does not
    // pass as success.
    if (files.empty()) {
        std::cerr << "scenetool " << command << ": no files given\n";
        return 2;
    }
    return FormatFiles(files, command == "check");
}
