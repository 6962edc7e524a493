/*
 * Keeps the log in memory and echoes each line to stderr while echo is on. The three logging calls
 * all go through Write, which takes the mutex that Contains and ClearLines also take.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
constexpr size_t kMaxLines = 20000;
std::vector<LogLine> s_lines;
bool s_echo = true;
std::mutex s_mutex;
}  // namespace

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

const std::vector<LogLine>& Debug::Lines() { return s_lines; }

bool Debug::Contains(std::string_view text) {
    std::lock_guard lock(s_mutex);
    for (const LogLine& line : s_lines)
        if (line.message.find(text) != std::string::npos) return true;
    return false;
}

void Debug::ClearLines() {
    std::lock_guard lock(s_mutex);
    s_lines.clear();
}

void Debug::SetEcho(bool echo) { s_echo = echo; }
bool Debug::echo() { return s_echo; }

void Debug::Write(LogType type, std::string_view message) {
    std::lock_guard lock(s_mutex);
    // At 20000 lines the oldest 10000 go in one erase, so the cost of shifting falls on one write
    // in many.
    if (s_lines.size() >= kMaxLines) s_lines.erase(s_lines.begin(), s_lines.begin() + kMaxLines / 2);
    s_lines.push_back({type, std::string(message)});
    if (s_echo) {
        const char* prefix = type == LogType::Error ? "error: " : (type == LogType::Warning ? "warning: " : "");
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
}

}  // namespace engine
