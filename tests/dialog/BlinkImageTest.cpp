/*
 * Checks that two images blink in step, one by swapping its colour and the other its sprite,
 * starting on the first frame and turning every half second. The fixture wires both images to one
 * blinking component, and its two predicates test both images together, so a state where only one
 * had changed satisfies neither.
 */
#include "EngineTest.h"
#include "dialog/BlinkImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

class BlinkImageTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        original = new Sprite();
        alternate = new Sprite();
        Resources::Adopt(original);
        Resources::Adopt(alternate);
        image = GameObject::Create("Lamp")->AddComponent<Image>();
        image2 = GameObject::Create("Icon")->AddComponent<Image>();
        blink = GameObject::Create("Blink")->AddComponent<BlinkImage>();
        blink->targetImage = image;
        blink->targetImage2 = image2;
        blink->originalSprite = original;
        blink->alternateSprite = alternate;
        blink->blinkInterval = 0.5f;
    }
    bool Blinking() const { return image->color == blink->color2 && image2->sprite.get() == alternate; }
    bool Resting() const { return image->color == blink->color1 && image2->sprite.get() == original; }

    Sprite* original = nullptr;
    Sprite* alternate = nullptr;
    Image* image = nullptr;
    Image* image2 = nullptr;
    BlinkImage* blink = nullptr;
};

TEST_F(BlinkImageTest, BlinksEveryIntervalFromTheFirstFrame) {
    Step();
    EXPECT_TRUE(Blinking());
    StepSeconds(0.4f);
    EXPECT_TRUE(Blinking());
    // Frames reach 0.6 s here, past the turn at 0.5 s, so the images are back at rest; the next
    // 0.5 s passes the turn at 1.0 s and they blink again.
    StepSeconds(0.2f);
    EXPECT_TRUE(Resting());
    StepSeconds(0.5f);
    EXPECT_TRUE(Blinking());
}

TEST_F(BlinkImageTest, StartingTwiceKeepsOneBlinkAndStoppingRestsTheImages) {
    Step();
    blink->StartBlinking();
    StepSeconds(0.6f);
    EXPECT_TRUE(Resting());  // a second sequence would have turned it back
    StepSeconds(0.2f);
    blink->StopBlinking();
    EXPECT_TRUE(Resting());
    EXPECT_FALSE(blink->blinkRunning());
    StepSeconds(2.0f);
    EXPECT_TRUE(Resting());
    // Starting again turns the images within the call itself, as no frame is stepped before the
    // check.
    blink->StartBlinking();
    EXPECT_TRUE(Blinking());
}

}  // namespace
