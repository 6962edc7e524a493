/*
 * Checks when queued key presses become visible and how key names map to keys. Key state changes
 * only in InputSystem::Update, and each update starts a new frame for the press and release flags.
 * The tests therefore alternate between queueing and updating, and an update with nothing queued
 * stands for an idle frame. The name tests work on the static lookup and the key controls, and
 * need no update.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"

using namespace engine;

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
    // Looks the keyboard up on each call, so it follows the device that Reset creates. It
    // dereferences without a check and relies on the reset in SetUp to provide a keyboard.
    Keyboard& keyboard() { return *Keyboard::current(); }
};

TEST_F(KeyboardTest, KeyboardIsPresentByDefault) {
    ASSERT_NE(Keyboard::current(), nullptr);
    EXPECT_TRUE(Keyboard::current()->added());
}

TEST_F(KeyboardTest, QueuedKeyCountsOnlyAfterUpdate) {
    keyboard().QueueKey(Key::W, true);
    EXPECT_FALSE(keyboard().key(Key::W).isPressed());
    InputSystem::Update();
    EXPECT_TRUE(keyboard().key(Key::W).isPressed());
}

TEST_F(KeyboardTest, PressedAndReleasedFlagsLastOneFrame) {
    InputControl& w = keyboard().key(Key::W);
    keyboard().QueueKey(Key::W, true);
    InputSystem::Update();
    EXPECT_TRUE(w.wasPressedThisFrame());
    EXPECT_FALSE(w.wasReleasedThisFrame());

    // Nothing is queued, so only the frame moves on: the key stays down while its press flag
    // drops.
    InputSystem::Update();
    EXPECT_TRUE(w.isPressed());
    EXPECT_FALSE(w.wasPressedThisFrame());

    keyboard().QueueKey(Key::W, false);
    InputSystem::Update();
    EXPECT_FALSE(w.isPressed());
    EXPECT_TRUE(w.wasReleasedThisFrame());

    InputSystem::Update();
    EXPECT_FALSE(w.wasReleasedThisFrame());
}

TEST_F(KeyboardTest, TapWithinOneFrameReportsPressAndRelease) {
    keyboard().QueueKey(Key::Space, true);
    keyboard().QueueKey(Key::Space, false);
    // Both events land in one update and leave the key up. Polling isPressed alone would miss the
    // tap; the two flags preserve it.
    InputSystem::Update();
    const InputControl& space = keyboard().key(Key::Space);
    EXPECT_TRUE(space.wasPressedThisFrame());
    EXPECT_TRUE(space.wasReleasedThisFrame());
    EXPECT_FALSE(space.isPressed());
}

TEST_F(KeyboardTest, BindingNamesFindTheirKeys) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"a", Key::A},          {"w", Key::W},           {"z", Key::Z},
        {"digit0", Key::Digit0}, {"digit9", Key::Digit9}, {"space", Key::Space},
        {"enter", Key::Enter},  {"escape", Key::Escape}, {"tab", Key::Tab},
        {"leftShift", Key::LeftShift}, {"rightShift", Key::RightShift}, {"leftCtrl", Key::LeftCtrl},
        {"rightCtrl", Key::RightCtrl}, {"leftAlt", Key::LeftAlt}, {"backspace", Key::Backspace},
        {"upArrow", Key::UpArrow}, {"downArrow", Key::DownArrow}, {"leftArrow", Key::LeftArrow},
        {"rightArrow", Key::RightArrow}, {"f1", Key::F1}, {"f12", Key::F12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Keyboard::KeyFromName(c.name), c.key);
        EXPECT_EQ(Keyboard::KeyName(c.key), c.name);
        EXPECT_EQ(keyboard().FindControl(c.name), &keyboard().key(c.key));
        // The std::string is needed for the join, because + doesn't work on two character
        // pointers.
        EXPECT_EQ(keyboard().key(c.key).bindingPath(), std::string("<Keyboard>/") + c.name);
    }
}

TEST_F(KeyboardTest, KeyNamesIgnoreCaseAndRejectUnknownNames) {
    EXPECT_EQ(Keyboard::KeyFromName("LEFTCTRL"), Key::LeftCtrl);
    EXPECT_EQ(Keyboard::KeyFromName("W"), Key::W);
    // Starts with a valid name, so it shows that the whole text must match and not just a prefix.
    EXPECT_FALSE(Keyboard::KeyFromName("ww").has_value());
    EXPECT_FALSE(Keyboard::KeyFromName("").has_value());
}

TEST_F(KeyboardTest, EveryKeyNameRoundTrips) {
    // Relies on the Key values running without gaps from 0 up to Count, which is the end marker
    // and no key itself. Two keys sharing a name would fail here too, since the lookup can return
    // only one of them.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(Keyboard::KeyFromName(Keyboard::KeyName(k)), k) << Keyboard::KeyName(k);
    }
}

}  // namespace
