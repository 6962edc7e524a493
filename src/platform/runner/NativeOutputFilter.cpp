#include "platform/runner/NativeOutputFilter.h"

#include <cstdio>

#include "platform/core/Debug.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define ENGINE_HAS_DUP 1
#endif

namespace engine {

NativeOutputFilter::NativeOutputFilter() : _firstLine(Debug::Lines().size()) {
#ifdef ENGINE_HAS_DUP
    std::fflush(stderr);
    int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    _saved = dup(STDERR_FILENO);
    if (_saved >= 0) dup2(null, STDERR_FILENO);
    close(null);
#endif
}

NativeOutputFilter::~NativeOutputFilter() {
#ifdef ENGINE_HAS_DUP
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
    // The log keeps its lines; only their echo went to the void. (A log that dropped its oldest
    // lines meanwhile starts over from its beginning.)
    if (!Debug::echo()) return;
    const auto& lines = Debug::Lines();
    for (size_t i = _firstLine < lines.size() ? _firstLine : 0; i < lines.size(); ++i) {
        const LogLine& line = lines[i];
        const char* prefix = line.type == LogType::Error ? "error: " : (line.type == LogType::Warning ? "warning: " : "");
        std::fprintf(stderr, "%s%s\n", prefix, line.message.c_str());
    }
#endif
}

}  // namespace engine
