// Reads the #include lines of src/ and checks the layering rules: the engine layer includes no
// game folder, only the engine layer (and the executable, for its window) includes backend
// headers, and the game folders depend on each other without a cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of src/ that are not game code.
const std::string kPlatform = "platform";
const std::string kApp = "app";

// One include line as found in the tree; Where turns it into the text of a report.
struct Include {
    std::string file;    // path below src/, with forward slashes
    // Counted from 1, because ReadIncludes raises its counter before it looks at the text.
    int line = 0;
    std::string target;  // what stands between the quotes or angle brackets
};

// Works on plain text, line by line, without evaluating preprocessor conditions, so an include
// inside an #if branch counts as well. A line commented out with two slashes does not match, since
// only blanks may stand before the #.
std::vector<Include> ReadIncludes(const fs::path& src) {
    // Blanks are allowed around the #, so "  #  include <SDL2/SDL.h>" still yields the target
    // SDL2/SDL.h in the first capture group.
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::set<std::string> kSourceEndings = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    std::vector<Include> out;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || !kSourceEndings.count(entry.path().extension().string())) continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), src).generic_string(), number, m[1].str()});
        }
    }
    // Directory iteration has no fixed order. Sorting by file and line keeps the reports stable,
    // which the exact comparisons in the tests below rely on, and decides which include stands for
    // an edge in GameFolderCycles.
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

// "player/Player.h" gives "player". Without a slash, find returns npos and the whole name comes
// back, so "vector" gives "vector"; callers that need a real folder check the target for a slash
// first.
std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

std::string Where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target; }

// The first folders of src/; an include that starts with one of them is a project include.
std::set<std::string> SourceFolders(const fs::path& src) {
    std::set<std::string> out;
    for (const fs::directory_entry& entry : fs::directory_iterator(src))
        if (entry.is_directory()) out.insert(entry.path().filename().string());
    return out;
}

// SDL, OpenGL, OpenAL, Bullet, SQLite, cpp-httplib; "" for anything else.
std::string BackendOf(const std::string& target) {
    // Every pattern is anchored at the start, so a project path that merely contains such a name
    // further in does not match. For example, btBulletDynamicsCommon.h is Bullet through its bt
    // prefix followed by a capital letter.
    static const std::vector<std::pair<std::regex, std::string>> kBackends = {
        {std::regex(R"(^SDL2?/|^SDL[_.])"), "SDL"},
        {std::regex(R"(^(GL|GLES\d?|EGL|KHR)/|^glad/|^OpenGL/)"), "GL"},
        {std::regex(R"(^(AL|OpenAL)/|^al\.h$|^alc\.h$)"), "AL"},
        {std::regex(R"(^(BulletCollision|BulletDynamics|LinearMath|BulletSoftBody)/|^bt[A-Z]\w*\.h$)"), "Bullet"},
        {std::regex(R"(^sqlite3)"), "SQLite"},
        {std::regex(R"(^httplib\.h$)"), "httplib"},
    };
    for (const auto& [pattern, name] : kBackends)
        if (std::regex_search(target, pattern)) return name;
    return "";
}

// A target is reported only if its first part is an existing folder of src/ other than platform.
// Standard headers such as <vector> drop out for lack of a slash, and library paths because src/
// has no folder of that name. The app folder is in the set too, so an include of it from the
// engine layer is reported as well.
std::vector<std::string> PlatformIncludingGameCode(const fs::path& src) {
    const std::set<std::string> folders = SourceFolders(src);
    std::vector<std::string> out;
    for (const Include& inc : ReadIncludes(src)) {
        if (TopFolder(inc.file) != kPlatform || inc.target.find('/') == std::string::npos) continue;
        const std::string folder = TopFolder(inc.target);
        if (folder != kPlatform && folders.count(folder)) out.push_back(Where(inc));
    }
    return out;
}

std::vector<std::string> BackendIncludesOutsidePlatform(const fs::path& src) {
    std::vector<std::string> out;
    for (const Include& inc : ReadIncludes(src)) {
        const std::string folder = TopFolder(inc.file);
        const std::string backend = BackendOf(inc.target);
        if (folder == kPlatform || backend.empty()) continue;
        // The executable opens the window itself.
        if (folder == kApp && (backend == "SDL" || backend == "GL")) continue;
        // The library's name is appended so that a report tells which backend leaked, as in
        // "core/Store.cpp:1 includes sqlite3.h (SQLite)".
        out.push_back(Where(inc) + " (" + backend + ")");
    }
    return out;
}

// One line per cycle of the game folders' include graph, naming an include for each step.
std::vector<std::string> GameFolderCycles(const fs::path& src) {
    const std::set<std::string> folders = SourceFolders(src);
    std::map<std::string, std::map<std::string, Include>> edges;  // first include seen per edge
    for (const Include& inc : ReadIncludes(src)) {
        const std::string from = TopFolder(inc.file);
        if (inc.target.find('/') == std::string::npos) continue;
        const std::string to = TopFolder(inc.target);
        // Includes within one folder are no dependency between folders, and a first part that is
        // no folder of src/ belongs to a library.
        if (from == to || !folders.count(to)) continue;
        // The engine layer and the executable are left out at both ends of an edge, so only game
        // folders can form a cycle here.
        if (from == kPlatform || from == kApp || to == kPlatform || to == kApp) continue;
        // emplace leaves an existing entry alone, so the first include in file and line order is
        // the one quoted for the edge.
        edges[from].emplace(to, inc);
    }

    // Tarjan's strongly connected components; each one of more than one folder is a cycle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> components;
    int counter = 0;
    // A std::function held by reference lets the lambda call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        // edges[v] adds an empty entry for a folder without outgoing edges. The recursive calls
        // may insert more entries while this loop runs, which is fine only because std::map keeps
        // references to its elements valid on insertion; an unordered or flat map would need a
        // second look.
        for (const auto& [w, inc] : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // A visited folder that has left the stack belongs to a finished component and
                // must not lower low[v], or one-way dependencies would be merged into cycles.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Only the first visited folder of a component keeps low equal to index. With input 2,
        // player 3 and interaction 4 in a ring, interaction sees input on the stack and gets low
        // 2, player takes over that 2 and returns here, and input, with 2 equal to 2, collects all
        // three.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // Edges from a folder to itself were dropped above, so a component of one folder is never
        // a cycle.
        if (component.size() > 1) components.push_back(component);
    };
    // Starting from every folder not yet reached also covers parts of the graph that have no
    // connection to each other.
    for (const std::string& folder : folders)
        if (!index.count(folder)) visit(folder);

    std::vector<std::string> out;
    for (std::vector<std::string>& component : components) {
        std::sort(component.begin(), component.end());
        const std::set<std::string> members(component.begin(), component.end());
        std::ostringstream line;
        line << "cycle among";
        for (const std::string& f : component) line << ' ' << f;
        line << ':';
        // Prints every edge between members, not one chosen path, so interlocking cycles share a
        // single entry that shows all the links involved.
        for (const std::string& from : component)
            for (const auto& [to, inc] : edges[from])
                if (members.count(to)) line << "\n  " << from << " -> " << to << " (" << Where(inc) << ")";
        out.push_back(line.str());
    }
    return out;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Goes from the test directory to its sibling src/, so /x/tests gives /x/src. A trailing slash in
// the macro would break this, since parent_path would then strip only the slash.
const fs::path& Src() {
    static const fs::path src = fs::path(DEADLINE_TEST_DIR).parent_path() / "src";
    return src;
}

// A throw-away src/ tree written file by file.
class PlantedTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name keeps the trees of different tests apart, and remove_all clears
        // what an aborted earlier run may have left.
        root = fs::temp_directory_path() /
               ("deadline_layering_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        Write("platform/core/Object.h", "#pragma once\n#include <vector>\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a check reads the tree.
        std::ofstream(root / path) << text;
    }

    fs::path root;
};

TEST_F(PlantedTree, PlatformIncludingAGameFolderIsReported) {
    Write("core/SaveManager.h", "#pragma once\n");
    Write("platform/core/Engine.cpp", "#include \"platform/core/Object.h\"\n#include \"core/SaveManager.h\"\n");
    EXPECT_EQ(PlatformIncludingGameCode(root),
              std::vector<std::string>{"platform/core/Engine.cpp:2 includes core/SaveManager.h"});
}

// The app's SDL and GL includes and everything under platform/ must be missing from the result,
// while Bullet in the app still counts. The expected lines follow path order, not the order of the
// Write calls.
TEST_F(PlantedTree, BackendHeadersOutsidePlatformAreReportedButTheAppMayOpenItsWindow) {
    Write("player/Player.cpp", "#include <btBulletDynamicsCommon.h>\n#include <vector>\n");
    Write("interaction/Door.cpp", "  #  include <SDL2/SDL.h>\n#include <AL/al.h>\n");
    Write("core/Store.cpp", "#include <sqlite3.h>\n#include \"httplib.h\"\n");
    Write("app/main.cpp", "#include <SDL.h>\n#include <GL/gl.h>\n#include <BulletCollision/btShape.h>\n");
    Write("platform/physics/World.cpp", "#include <btBulletDynamicsCommon.h>\n#include <SDL.h>\n");
    EXPECT_EQ(BackendIncludesOutsidePlatform(root), (std::vector<std::string>{
                                                        "app/main.cpp:3 includes BulletCollision/btShape.h (Bullet)",
                                                        "core/Store.cpp:1 includes sqlite3.h (SQLite)",
                                                        "core/Store.cpp:2 includes httplib.h (httplib)",
                                                        "interaction/Door.cpp:1 includes SDL2/SDL.h (SDL)",
                                                        "interaction/Door.cpp:2 includes AL/al.h (AL)",
                                                        "player/Player.cpp:1 includes btBulletDynamicsCommon.h (Bullet)",
                                                    }));
}

// core is included from the ring but does not include back, so it must not be named among the
// members.
TEST_F(PlantedTree, ACycleThroughThreeGameFoldersIsReportedWithAnIncludePerStep) {
    Write("input/Handler.h", "#include \"player/Player.h\"\n#include \"platform/core/Object.h\"\n");
    Write("player/Player.h", "#include \"interaction/Controller.h\"\n");
    Write("interaction/Controller.h", "#include \"input/Handler.h\"\n#include \"core/Singleton.h\"\n");
    Write("core/Singleton.h", "#include \"platform/core/Object.h\"\n");
    Write("app/main.cpp", "#include \"input/Handler.h\"\n");
    Write("platform/core/Log.h", "#include \"app/main.h\"\n");  // the platform rule's business, not a cycle
    EXPECT_EQ(GameFolderCycles(root), std::vector<std::string>{
                                          "cycle among input interaction player:\n"
                                          "  input -> player (input/Handler.h:1 includes player/Player.h)\n"
                                          "  interaction -> input (interaction/Controller.h:1 includes input/Handler.h)\n"
                                          "  player -> interaction (player/Player.h:1 includes interaction/Controller.h)"});
}

// core is reached by two ways here, which must not be mistaken for a cycle: by the second time it
// is visited but off the stack.
TEST_F(PlantedTree, FoldersThatDependOneWayFormNoCycle) {
    Write("interaction/Controller.h", "#include \"core/Singleton.h\"\n#include \"dialog/DialogType.h\"\n");
    Write("dialog/DialogType.h", "#include \"core/Singleton.h\"\n");
    Write("core/Singleton.h", "#pragma once\n");
    EXPECT_TRUE(GameFolderCycles(root).empty());
}

TEST(IncludeLayering, PlatformIncludesNoGameFolder) {
    const std::vector<std::string> found = PlatformIncludingGameCode(Src());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(IncludeLayering, OnlyPlatformAndTheAppsWindowIncludeBackendHeaders) {
    const std::vector<std::string> found = BackendIncludesOutsidePlatform(Src());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(IncludeLayering, GameFoldersIncludeEachOtherWithoutCycles) {
    // A tree without game folders would also give an empty result, so this first makes sure that
    // the path leads to the real sources.
    ASSERT_TRUE(fs::is_directory(Src() / "platform"));
    const std::vector<std::string> found = GameFolderCycles(Src());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

}  // namespace
