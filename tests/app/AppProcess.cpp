/*
 * Runs a program as a child process and collects its exit code and output for the tests.
 * RunProcess sends the child's output to a file in a temporary folder, waits for it to end, then
 * reads the file and deletes the folder. The other functions find programs, make folders and read
 * files around that.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

extern char** environ;

namespace apptest {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    ProcessResult result;
    std::string dir = MakeTempDir("deadline-proc");
    std::string outPath = dir + "/out.txt";

    // A map keeps one entry per name, so the caller's settings replace inherited ones instead of
    // duplicating them.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        // Splits at the first '=', so "A=b=c" gives A the value "b=c".
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) {
        if (v.empty()) vars.erase(k);
        else vars[k] = v;
    }
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    // Pointers are taken only once envStrings is complete, since growing it could move the
    // strings; it must then stay unchanged until the spawn. argv below follows the same rule.
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open: descriptor 2 becomes a copy of 1, so both share one file offset and
    // neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        // Output goes to a file, so the child cannot stall on a full pipe during this wait. A
        // child ended by a signal keeps exit code -1.
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    } else {
        // posix_spawnp returns the error number itself, so rc is used rather than errno.
        result.output = std::string("spawn failed: ") + std::strerror(rc);
    }
    result.output += ReadText(outPath);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}

ProcessResult RunDeadline(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env) {
    return RunProcess(DEADLINE_EXE, args, env);
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string p = path;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + name;
        if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        // For "/a:/b" the last piece ends at 5, so start becomes 6 and the loop stops.
        start = end + 1;
    }
    return {};
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TestAssets() { return std::string(DEADLINE_TEST_DIR) + "/app/assets"; }

}  // namespace apptest
