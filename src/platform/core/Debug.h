#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogLine {
    LogType type = LogType::Log;
    std::string message;
};

// The developer log. Lines go to stderr and stay readable for tests and the headless dump.
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Every line logged since the last ClearLines (the oldest are dropped past a cap).
    static const std::vector<LogLine>& Lines();
    // True when some logged line contains the text.
    static bool Contains(std::string_view text);
    static void ClearLines();
    // Whether lines are also printed to stderr (on by default).
    static void SetEcho(bool echo);
    static bool echo();

private:
    static void Write(LogType type, std::string_view message);
};

}  // namespace engine
