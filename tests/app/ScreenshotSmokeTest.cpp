// A real window under Xvfb with Mesa's software OpenGL: the game starts, draws and saves a
// screenshot, as CI and the README's screenshots do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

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

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Pixel from the top left, as the PNG stores it.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool Load(const std::string& path, Image& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

class ScreenshotSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = apptest::FindOnPath("xvfb-run");
        if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb and xauth)";
        dir = apptest::MakeTempDir("deadline-smoke");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // Runs the game in a window on a virtual 1280x720 screen and returns its exit code.
    apptest::ProcessResult Screenshot(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"-a", "-s", "-screen 0 1280x720x24", DEADLINE_EXE, "--screenshot",
                                         dir + "/out.png", "--store", dir + "/store.db"};
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::RunProcess(xvfb, args, WindowEnv());
    }
    // Mesa's software OpenGL on the virtual screen. The GL driver and D-Bus keep allocations to
    // the end of the program, which a sanitizer build would report as leaks of the game.
    static std::vector<std::pair<std::string, std::string>> WindowEnv() {
        return {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"SDL_VIDEODRIVER", ""}, {"LSAN_OPTIONS", "detect_leaks=0"}};
    }

    std::string xvfb;
    std::string dir;
};

TEST_F(ScreenshotSmokeTest, TheGameDrawsItsSceneAndLabelsInAWindowAndSavesTheFrame) {
    // Test scene 2: a camera cleared to a dark colour, lit boxes on a floor, and a white 3D
    // label "DEAD LINE" centred in the view.
    auto r = Screenshot({"--assets", apptest::TestAssets(), "--scene", "2", "--seconds", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image image;
    ASSERT_TRUE(Load(dir + "/out.png", image)) << r.output;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The camera's clear colour (0.05, 0.05, 0.07) shows where nothing is drawn.
    const unsigned char* corner = image.At(20, 20);
    EXPECT_NEAR(corner[0], 13, 2);
    EXPECT_NEAR(corner[2], 18, 2);
    // Where the label is, many pixels are near white.
    int white = 0;
    for (int y = 300; y < 420; ++y)
        for (int x = 400; x < 880; ++x) {
            const unsigned char* p = image.At(x, y);
            white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    EXPECT_GT(white, 2000) << "the label is missing";
    // Above the label there is only the clear colour.
    int drawn = 0;
    for (int y = 40; y < 200; ++y)
        for (int x = 400; x < 880; ++x) drawn += image.At(x, y)[0] > 40 ? 1 : 0;
    EXPECT_EQ(drawn, 0);

    EXPECT_NE(r.output.find("OpenGL"), std::string::npos) << r.output;
    // Without a sound card the run is silent with one line about it, not the sound libraries' noise.
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("AL lib"), std::string::npos) << r.output;
}

TEST_F(ScreenshotSmokeTest, TheMenuCanvasShowsItsLabelsAndWidgets) {
    // Test scene 3: a canvas scaled for 1280x720 with a title, a red button, a toggle, a slider,
    // a dropdown, a radial fill in the lower right corner and a subtitle.
    auto r = Screenshot({"--assets", apptest::TestAssets(), "--scene", "3", "--seconds", "0.5"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image image;
    ASSERT_TRUE(Load(dir + "/out.png", image)) << r.output;
    ASSERT_EQ(image.width, 1280);
    auto countWhite = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = image.At(x, y);
                n += p[0] > 200 && p[1] > 200 && p[2] > 200;
            }
        return n;
    };
    // The title across the top, 110 px down from the top edge.
    EXPECT_GT(countWhite(400, 60, 880, 160), 3000);
    // "New Game" in white on the red button at the centre, 40 px up.
    EXPECT_GT(countWhite(520, 300, 760, 340), 300);
    const unsigned char* button = image.At(470, 290);
    EXPECT_GT(button[0], 150);
    EXPECT_LT(button[1], 60);
    // The subtitle near the bottom.
    EXPECT_GT(countWhite(350, 640, 930, 680), 1000);
    // Nothing between the title and the button.
    EXPECT_EQ(countWhite(400, 180, 880, 260), 0);
    // The radial fill: three quarters shown, the lower right quarter left out.
    const unsigned char* filled = image.At(1160, 600);
    const unsigned char* empty = image.At(1220, 660);
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(empty[0], 40);
}

// Where the visible labels of a scene are after `seconds`, in screen pixels from the top left,
// as a headless run of the same scene lays them out.
struct LabelBox {
    std::string name;
    int x0, y0, x1, y1;
};
std::vector<LabelBox> VisibleLabels(int scene, float seconds, const std::string& store) {
    engine::Debug::SetEcho(false);
    engine::PlayerPrefs::ResetForTests();
    engine::EngineOptions options;
    options.storePath = store;
    options.seed = 1;
    std::vector<LabelBox> boxes;
    {
        engine::Engine e(options);
        if (!e.Start(scene)) return boxes;
        e.StepSeconds(seconds);
        engine::UISystem::current()->UpdateLayout();
        for (const engine::Text* t : engine::Object::FindObjectsOfType<engine::Text>()) {
            if (!t->enabled() || t->visibleText().find_first_not_of(' ') == std::string::npos) continue;
            if (t->color.a * engine::CanvasGroup::AlphaAt(t->transform()) < 0.5f) continue;
            engine::Vector3 c[4];
            t->rectTransform()->GetWorldCorners(c);
            boxes.push_back({t->gameObject()->name(), static_cast<int>(c[0].x), 720 - static_cast<int>(c[2].y),
                             static_cast<int>(c[2].x), 720 - static_cast<int>(c[0].y)});
        }
    }
    engine::PlayerPrefs::ResetForTests();
    return boxes;
}

TEST_F(ScreenshotSmokeTest, TheMainMenuShowsEveryVisibleLabel) {
    auto labels = VisibleLabels(0, 1.0f, dir + "/layout.db");
    ASSERT_FALSE(labels.empty()) << "the menu has no labels to look for";
    auto r = Screenshot({"--scene", "0", "--seconds", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image image;
    ASSERT_TRUE(Load(dir + "/out.png", image)) << r.output;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    const unsigned char* clear = image.At(2, 2);
    for (const LabelBox& b : labels) {
        int differ = 0;
        for (int y = std::max(b.y0, 0); y < std::min(b.y1, 720); ++y)
            for (int x = std::max(b.x0, 0); x < std::min(b.x1, 1280); ++x) {
                const unsigned char* p = image.At(x, y);
                differ += std::abs(p[0] - clear[0]) + std::abs(p[1] - clear[1]) + std::abs(p[2] - clear[2]) > 60;
            }
        EXPECT_GT(differ, 30) << "label '" << b.name << "' at " << b.x0 << "," << b.y0 << " is not drawn";
    }
}

TEST_F(ScreenshotSmokeTest, AScreenshotLeavesThePlayersOwnStoreAloneUnlessAStoreIsNamed) {
    // The player's store is where a windowed run keeps progress; here, a folder of the test.
    auto env = WindowEnv();
    env.push_back({"XDG_DATA_HOME", dir + "/data"});
    env.push_back({"DEADLINE_STORE", ""});
    const std::string own = dir + "/data/deadline/store.db";
    std::vector<std::string> args = {"-a", "-s", "-screen 0 1280x720x24", DEADLINE_EXE, "--screenshot",
                                     dir + "/out.png", "--scene", "1", "--frames", "2"};
    auto r = apptest::RunProcess(xvfb, args, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(own)) << "the screenshot wrote the player's store";

    args.insert(args.end(), {"--store", dir + "/named.db"});
    r = apptest::RunProcess(xvfb, args, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/named.db"));
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(ScreenshotSmokeTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::vector<std::string> args = {"-a", "-s", "-screen 0 1280x720x24", DEADLINE_EXE, "--screenshot",
                                     dir + "/missing-folder/out.png", "--store", dir + "/store.db", "--assets",
                                     apptest::TestAssets(), "--frames", "2"};
    auto r = apptest::RunProcess(xvfb, args, WindowEnv());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("screenshot"), std::string::npos) << r.output;
}

}  // namespace
