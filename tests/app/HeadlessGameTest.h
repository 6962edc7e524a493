#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppProcess.h"

namespace apptest {

// Runs the shipped game executable headless with scripted input, as a player would play it,
// and reads back the dump; each test has a temporary folder of its own.
class HeadlessGameTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    void SetUp() override { dir = MakeTempDir("deadline-game"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Plays `events` for `seconds` (after the fixture's `defaultArgs` and `extra`); the dump.
    Json Play(const Json& events, double seconds, std::vector<std::string> extra = {}) {
        std::string input = dir + "/input.json";
        std::ofstream(input) << events.dump();
        std::vector<std::string> args = {"--headless", "--input", input, "--seconds", std::to_string(seconds),
                                         "--dump", dir + "/dump.json"};
        args.insert(args.end(), defaultArgs.begin(), defaultArgs.end());
        args.insert(args.end(), extra.begin(), extra.end());
        ProcessResult r = RunDeadline(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return Json::parse(ReadText(dir + "/dump.json"));
    }
    // A store file that keeps what one run leaves for the next.
    std::vector<std::string> Store() const { return {"--store", dir + "/store.db"}; }
    // Fills the store file of Store() with `keys` before the first run.
    void PrepareStore(const std::vector<std::pair<std::string, int>>& keys);

    static Json Key(double t, const char* name, bool down) { return {{"t", t}, {"key", name}, {"down", down}}; }
    static Json Click(double t, const char* object) { return {{"t", t}, {"click", object}}; }
    static Json Touch(double t, int id, const char* phase, double x, double y) {
        return {{"t", t}, {"touch", {{"id", id}, {"phase", phase}, {"pos", {x, y}}}}};
    }
    static Json MouseMove(double t, double dx, double dy) { return {{"t", t}, {"mouseMove", {dx, dy}}}; }
    // Whether the run's developer log has no error line.
    static bool NoErrors(const Json& dump) { return dump["log"].dump().find("error:") == std::string::npos; }

    std::string dir;
    std::vector<std::string> defaultArgs;  // arguments every Play of the fixture passes
};

}  // namespace apptest
