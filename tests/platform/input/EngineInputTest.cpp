#include "EngineTest.h"
#include "platform/input/Keyboard.h"

using namespace engine;

namespace {

using EngineInputTest = test::EngineTest;

// Devices advance at the start of each engine frame, so a behaviour sees a key press in the
// frame after it was fed, for exactly one frame.
TEST_F(EngineInputTest, KeyFedBeforeAFrameIsPressedThisFrameInThatFrameOnly) {
    struct Watcher : Behaviour {
        std::vector<int> pressedFrames;
        void Update() override {
            if (Keyboard::current()->key(Key::Space).wasPressedThisFrame()) pressedFrames.push_back(Time::frameCount());
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Watcher>();
    Step();
    Keyboard::current()->QueueKey(Key::Space, true);
    Step(3);
    EXPECT_EQ(w->pressedFrames, (std::vector<int>{2}));
    EXPECT_TRUE(Keyboard::current()->key(Key::Space).isPressed());
}

}  // namespace
