/*
 * Checks the alpha an overlay takes from its clip's progress in both modes. The test starts the
 * clip itself and then compares the canvas group's alpha with the peak of 0.5 at chosen times.
 */
#include "EngineTest.h"
#include "platform/core/GameObject.h"
#include "player/stats/OverlayFade.h"

using namespace engine;
using Vesk::PlayerStats::OverlayFade;
using Vesk::PlayerStats::OverlayFadeMode;

namespace {

class OverlayFadeTest : public test::EngineTest {
protected:
    OverlayFade* Make(OverlayFadeMode mode) {
        GameObject* go = GameObject::Create("Overlay");
        animation = go->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->AddClip("Clip", 1.0f);
        animation->clip = "Clip";
        auto* fade = go->AddComponent<OverlayFade>();
        fade->mode = mode;
        fade->peakAlpha = 0.5f;
        // No canvas group is added here, so it has to come with the fade component and can be
        // fetched only after that.
        group = go->GetComponent<CanvasGroup>();
        return fade;
    }
    Animation* animation = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(OverlayFadeTest, AFlashShowsAtOnceAndFadesOutOverItsClip) {
    Make(OverlayFadeMode::Flash);
    ASSERT_NE(group, nullptr);
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    animation->Play();
    Step();
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
    StepSeconds(0.5f);
    // Halfway through the one-second clip, half of the 0.5 peak is left.
    EXPECT_NEAR(group->alpha, 0.25f, 0.02f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(OverlayFadeTest, AFadeInRisesOverItsClipAndStays) {
    Make(OverlayFadeMode::FadeIn);
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    animation->Play();
    StepSeconds(0.5f);
    EXPECT_NEAR(group->alpha, 0.25f, 0.02f);
    StepSeconds(2.0f);
    // The clip ended long ago, yet the alpha holds its peak instead of dropping to zero.
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

}  // namespace
