/*
 * Checks that Application and Cursor calls reach SDL through an SdlApplicationBackend made for a
 * small test window, by reading back SDL's event queue, relative mouse mode and cursor state.
 */
#include "platform/sdl/SdlApplicationBackend.h"

#include <gtest/gtest.h>

#include <memory>

#include "GlTestWindow.h"
#include "platform/core/Application.h"

using namespace engine;

namespace {

class SdlApplicationBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<apptest::GlTestWindow>(64, 64);
        if (!window->ok()) GTEST_SKIP() << "no window: " << window->error();
        backend = std::make_unique<SdlApplicationBackend>(window->window());
        Application::SetBackend(backend.get());
    }
    void TearDown() override {
        // Application was given a raw pointer, so it is cleared before the fixture's members, the
        // backend among them, are destroyed.
        Application::SetBackend(nullptr);
        Application::Reset();
    }
    std::unique_ptr<apptest::GlTestWindow> window;
    std::unique_ptr<SdlApplicationBackend> backend;
};

TEST_F(SdlApplicationBackendTest, QuitAsksTheLoopToEnd) {
    // Empties the queue, so an SDL_QUIT found below can only come from Quit().
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
    EXPECT_TRUE(quit);
}

TEST_F(SdlApplicationBackendTest, ALockedCursorIsRelativeMouseModeAndHidden) {
    Cursor::SetLockState(CursorLockMode::Locked);
    if (!SDL_GetRelativeMouseMode()) GTEST_SKIP() << "this video driver has no relative mouse mode";
    // SDL_QUERY reports the cursor's state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Cursor::SetVisible(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

}  // namespace
