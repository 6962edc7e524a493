#pragma once

#include <string>
#include <utility>
#include <vector>

namespace apptest {

// What a run of a program left behind.
struct ProcessResult {
    int exitCode = -1;   // -1 when it did not exit normally
    std::string output;  // stdout and stderr together
};

// Runs a program with arguments (no shell) and extra environment settings; an empty value
// removes the variable.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});
// Runs the built game executable.
ProcessResult RunDeadline(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env = {});
// A program on PATH, or empty.
std::string FindOnPath(const std::string& name);
// A fresh temporary folder, removed by the caller.
std::string MakeTempDir(const std::string& prefix);
// Whole file as text.
std::string ReadText(const std::string& path);
// The test asset folder (scenes for runner tests).
std::string TestAssets();

}  // namespace apptest
