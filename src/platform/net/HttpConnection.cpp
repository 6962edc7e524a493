/*
 * Loads the HTTP module on first use and hands out the connections it creates. Both public
 * functions go through Module, which keeps either the two entry points or the reason for the
 * failure. That outcome lasts for the process, so a failed load is not tried again.
 */
#include "platform/net/HttpConnection.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kModuleFile = "deadline_http.so";

struct HttpModule {
    DeadlineHttpOpenFn open = nullptr;
    DeadlineHttpHasTlsFn hasTls = nullptr;
    std::string error;  // why it is not there
};

// Beside the executable, else where this build put it; never from a search path, so nothing
// else of that name is loaded in its place. Loaded once and kept for the process.
const HttpModule& Module() {
    // A static local is initialised once even when threads race here; the others wait for the
    // result.
    static const HttpModule module = [] {
        HttpModule m;
        std::vector<std::filesystem::path> places;
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) places.push_back(exe.parent_path() / kModuleFile);
#ifdef DEADLINE_HTTP_MODULE
        places.emplace_back(DEADLINE_HTTP_MODULE);
#endif
        std::string last;
        for (const std::filesystem::path& place : places) {
            // A missing file leaves `last` empty, which is how the final message tells "is
            // missing" from "fails".
            if (!std::filesystem::is_regular_file(place, ec)) continue;
            // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps
            // the module's symbols from libraries loaded afterwards.
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = dlerror();
                last = why ? why : "cannot be loaded";
                continue;
            }
            m.open = reinterpret_cast<DeadlineHttpOpenFn>(dlsym(handle, "deadline_http_open"));
            m.hasTls = reinterpret_cast<DeadlineHttpHasTlsFn>(dlsym(handle, "deadline_http_has_tls"));
            // The handle stays open on success, since these pointers and the connections' code
            // live in the module.
            if (m.open && m.hasTls) return m;
            // Cleared before dlclose unmaps their code; OpenHttpConnection takes a non-null `open`
            // as loaded.
            m.open = nullptr;
            m.hasTls = nullptr;
            last = "it is not the game's HTTP module";
            dlclose(handle);
        }
        m.error = std::string("the HTTP module (") + kModuleFile + ") " + (last.empty() ? "is missing" : "fails: " + last);
        return m;
    }();
    return module;
}

}  // namespace

std::shared_ptr<HttpConnection> OpenHttpConnection(const std::string& schemeHostPort, std::string& error) {
    const HttpModule& m = Module();
    if (!m.open) {
        error = m.error;
        return nullptr;
    }
    // Takes ownership of the raw pointer, which is deleted through HttpConnection's virtual
    // destructor.
    std::shared_ptr<HttpConnection> connection(m.open(schemeHostPort.c_str()));
    if (!connection) error = "the service address cannot be used";
    return connection;
}

bool HttpModuleHasTls() {
    const HttpModule& m = Module();
    return m.hasTls && m.hasTls() != 0;
}

}  // namespace engine
