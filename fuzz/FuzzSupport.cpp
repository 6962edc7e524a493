#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneManager.h"
#include "platform/net/HttpRemoteConfigClient.h"
#include "platform/net/RemoteConfigService.h"
#include "platform/store/PlayerPrefs.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

void RemoveTempDir() {
    std::error_code ec;
    fs::remove_all(TempDir(), ec);
}

// Links every entry of `from` into `to`, except the names in `skip`.
void LinkEntries(const fs::path& from, const fs::path& to, std::initializer_list<const char*> skip = {}) {
    fs::create_directories(to);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        std::string name = entry.path().filename().string();
        bool skipped = false;
        for (const char* s : skip) skipped = skipped || name == s;
        if (skipped) continue;
        fs::create_symlink(entry.path(), to / name, ec);
    }
}

}  // namespace

const fs::path& TempDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("deadline-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    // Registered once the path exists, so it runs before the path is destroyed at exit.
    static const bool removedAtExit = std::atexit(RemoveTempDir) == 0;
    (void)removedAtExit;
    return dir;
}

const fs::path& AssetMirror() {
    static const fs::path root = [] {
        fs::path shipped = DEADLINE_ASSET_DIR;
        fs::path r = TempDir() / "assets";
        fs::create_directories(r / "scenes");
        LinkEntries(shipped / "templates", r / "templates");
        LinkEntries(shipped / "resources", r / "resources", {"Dialogs"});
        LinkEntries(shipped / "resources" / "Dialogs", r / "resources" / "Dialogs");
        return r;
    }();
    return root;
}

void WriteFile(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool FillStore(std::string_view json) {
    engine::Json doc = engine::Json::parse(json.begin(), json.end(), nullptr, false);
    if (!doc.is_object()) return false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const engine::Json& v = it.value();
        int i = 0;
        float f = 0.0f;
        if (v.is_boolean()) engine::PlayerPrefs::SetInt(it.key(), v.get<bool>() ? 1 : 0);
        else if (v.is_number_integer() && engine::NumberAs(v, i)) engine::PlayerPrefs::SetInt(it.key(), i);
        else if (v.is_number() && engine::NumberAs(v, f)) engine::PlayerPrefs::SetFloat(it.key(), f);
        else if (v.is_string()) engine::PlayerPrefs::SetString(it.key(), v.get<std::string>());
    }
    return true;
}

Session::Session(const fs::path& assetRoot, bool touchscreen) {
    // FUZZ_ECHO=1 shows the game's log, to see what a seed or a crash file does.
    engine::Debug::SetEcho(std::getenv("FUZZ_ECHO") != nullptr);
    engine::Debug::ClearLines();
    engine::PlayerPrefs::ResetForTests();
    engine::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.storePath = ":memory:";
    options.assetRoot = assetRoot.string();
    options.touchscreen = touchscreen;
    _engine = std::make_unique<engine::Engine>(options);
    // A client without an address: nothing a fuzzed scene holds can reach the network.
    ::unsetenv("DEADLINE_REMOTE_CONFIG_URL");
    if (auto* service = engine::RemoteConfigService::current())
        service->SetClient(std::make_unique<engine::HttpRemoteConfigClient>(engine::HttpRemoteConfigOptions{}));
    engine::SceneManager::RegisterScene(0, "Empty", [] {});
    _engine->Start(0);
}

Session::~Session() {
    _engine.reset();
    engine::PlayerPrefs::ResetForTests();
    // The log of one input must not pile up over a long run.
    engine::Debug::ClearLines();
}

}  // namespace fuzz
