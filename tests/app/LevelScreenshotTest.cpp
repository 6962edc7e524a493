// The shipped levels drawn in a real window under Xvfb (Mesa's software OpenGL): the lamps light
// the place, the HUD's crosshair sits in the middle and the green EXIT sign shows the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppProcess.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r, g, b;
};

class LevelScreenshotTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        xvfb = apptest::FindOnPath("xvfb-run");
        if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
        dir = apptest::MakeTempDir("deadline-level-shot");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // Draws scene `scene` for 1.5 s in a 1280x720 window and loads the saved frame.
    bool Shoot(int scene, std::string& output) {
        auto r = apptest::RunProcess(xvfb,
                                     {"-a", "-s", "-screen 0 1280x720x24", DEADLINE_EXE, "--screenshot", dir + "/out.png",
                                      "--store", dir + "/store.db", "--scene", std::to_string(scene), "--seconds", "1.5"},
                                     {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"SDL_VIDEODRIVER", ""}, {"LSAN_OPTIONS", "detect_leaks=0"}});
        output = r.output;
        if (r.exitCode != 0) return false;
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load((dir + "/out.png").c_str(), &w, &h, &channels, 3);
        if (!data || w != kWidth || h != kHeight) {
            if (data) stbi_image_free(data);
            return false;
        }
        pixels.assign(data, data + static_cast<size_t>(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // From the top left, as the PNG stores it.
    Rgb At(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 3];
        return {p[0], p[1], p[2]};
    }
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F fits) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += fits(At(x, y)) ? 1 : 0;
        return n;
    }

    std::string xvfb;
    std::string dir;
    std::vector<unsigned char> pixels;
};

TEST_P(LevelScreenshotTest, TheLitLevelTheCrosshairAndTheExitSignAreDrawn) {
    std::string output;
    ASSERT_TRUE(Shoot(GetParam(), output)) << output;
    // The crosshair: a light dot in the middle of the screen.
    EXPECT_GT(Count(636, 356, 645, 365, [](Rgb p) { return p.r > 150 && p.g > 150 && p.b > 150; }), 10);
    if (GetParam() == 1) {
        // The platform's exit waits behind a shut door; the rust-red wagons stand on the right.
        EXPECT_GT(Count(900, 300, 1280, 600, [](Rgb p) { return p.r >= 25 && p.r >= 2 * p.g && p.r > p.b + 15; }), 12000);
    } else {
        // The EXIT sign 8 m ahead, over the way out: green, seen just above the middle.
        EXPECT_GT(Count(560, 200, 720, 340, [](Rgb p) { return p.g > 90 && p.g > p.r + 40 && p.g > p.b + 30; }), 300);
    }
    // The lamps light the floor and walls: an eighth of the lower half at least is more than the
    // near-black clear colour.
    EXPECT_GT(Count(0, kHeight / 2, kWidth, kHeight, [](Rgb p) { return p.r + p.g + p.b > 45; }), kWidth * kHeight / 16);
}

// One level of each kind whose exit still stands 8 m ahead of the spawn: station platform,
// tunnel, freight yard, rooms.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelScreenshotTest, ::testing::Values(11, 12, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
