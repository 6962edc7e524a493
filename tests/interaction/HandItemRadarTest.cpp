// The radar in the hand beeps faster the nearer its target: every maxBeepInterval seconds far
// away, every minBeepInterval seconds at the target, and not at all while a scene has none.
#include "InteractionTestSupport.h"
#include "interaction/HandItemRadar.h"
#include "interaction/IRadarTarget.h"

using namespace engine;

namespace {

// Stands in for the level's railroad switch.
class RadarProbe : public Behaviour, public IRadarTarget {
public:
    Vector3 RadarTargetPosition() const override { return transform()->position(); }
};

class HandItemRadarTest : public test::InteractionTest {
protected:
    void SetUp() override {
        test::InteractionTest::SetUp();
        GameObject* tmpl = Resources::CreateTemplate("Radar");
        auto* radar = tmpl->AddComponent<HandItemRadar>();
        radar->itemType = ItemType::Radar;
        GameObject* light = GameObject::Create("RadarLight", tmpl->transform());
        radar->radarObject = light;
        radar->beepSound = tmpl->AddComponent<AudioSource>();
        radar->beepSound->playOnAwake = false;
        radar->beepSound->clip = AudioClip::CreateSilence("Beep", 0.05f);
        template_ = radar;
    }
    HandItemRadar* Equip() {
        inventory->AddItem(template_);
        player->EquipItem(0);
        Step();
        return Object::FindObjectOfType<HandItemRadar>();
    }
    // Beeps (the light coming on) in `seconds`.
    int BeepsIn(HandItemRadar* radar, float seconds) {
        int beeps = 0;
        bool was = radar->radarObject->activeSelf();
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            bool on = radar->radarObject->activeSelf();
            beeps += on && !was;
            was = on;
        }
        return beeps;
    }
    GameObject* Target(Vector3 at) {
        GameObject* go = GameObject::Create("Switch");
        go->transform()->SetPosition(at);
        go->AddComponent<RadarProbe>();
        return go;
    }

    HandItemRadar* template_ = nullptr;
};

TEST_F(HandItemRadarTest, TheIntervalRunsFromMinAtTheTargetToMaxFromMaxDistanceOn) {
    struct Case {
        float distance;
        float interval;
    };
    for (const Case& c : std::vector<Case>{{0, 0.2f}, {5, 1.1f}, {10, 2.0f}, {25, 2.0f}})
        EXPECT_NEAR(template_->BeepInterval(c.distance), c.interval, 1e-4f) << c.distance;
    // The curve shapes it, clamped to 0..1.
    template_->distanceToIntervalCurve.keys = {{0, -1}, {0.5f, 0}, {1, 3}};
    EXPECT_NEAR(template_->BeepInterval(2), 0.2f, 1e-4f);
    EXPECT_NEAR(template_->BeepInterval(10), 2.0f, 1e-4f);
}

TEST_F(HandItemRadarTest, FarFromTheTargetItBeepsEveryTwoSecondsAndAtItFiveTimesASecond) {
    GameObject* target = Target({0, 0, 100});
    HandItemRadar* radar = Equip();
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->objectActivated());
    EXPECT_NEAR(BeepsIn(radar, 10.0f), 5, 1);
    // At the target (taken up at the next beep): the light flashes for 0.1 s of every 0.2 s.
    target->transform()->SetPosition(radar->radarObject->transform()->position());
    StepSeconds(2.0f);
    EXPECT_NEAR(BeepsIn(radar, 4.0f), 20, 3);
}

TEST_F(HandItemRadarTest, WithoutATargetItStaysSilentUntilOneComes) {
    HandItemRadar* radar = Equip();
    ASSERT_NE(radar, nullptr);
    EXPECT_FALSE(radar->radarObject->activeSelf());
    EXPECT_EQ(BeepsIn(radar, 3.0f), 0);
    Target({0, 0, 100});
    EXPECT_GE(BeepsIn(radar, 3.0f), 1);
}

TEST_F(HandItemRadarTest, SwitchedOffItWaitsWithTheLightOff) {
    HandItemRadar* radar = Equip();
    Target(radar->radarObject->transform()->position());
    StepSeconds(0.5f);
    radar->SetObjectActivated(false);
    StepSeconds(0.3f);
    EXPECT_EQ(BeepsIn(radar, 2.0f), 0);
    radar->SetObjectActivated(true);
    EXPECT_GE(BeepsIn(radar, 1.0f), 3);
}

}  // namespace
