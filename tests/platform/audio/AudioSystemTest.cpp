/*
 * Runs engines with a window against OpenAL drivers picked through an environment variable, and
 * checks that playback time does not depend on the device behind it. The fixture sets the variable
 * before the engine opens its device, and the tests then step frames as the headless ones do. With
 * no usable device the engine falls back to its silent one. The last test checks the environment
 * helper on its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "EngineTest.h"
#include "ScopedEnv.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

// An engine with a window would open the sound card; here OpenAL is pointed at `driver`
// for the length of the test.
class WindowedAudioTest : public test::EngineTest {
protected:
    virtual const char* driver() const = 0;
    EngineOptions Options() override {
        // Has to be set before the engine opens its device, so it is done while the options are
        // being built. A repeated call restores the old value first, since emplace destroys the
        // held object before it builds the new one.
        _drivers.emplace("ALSOFT_DRIVERS", driver());
        EngineOptions o = test::EngineTest::Options();
        o.headless = false;
        return o;
    }

private:
    std::optional<test::ScopedEnv> _drivers;  // outlives the engine, which TearDown ends
};

class NoSoundCardTest : public WindowedAudioTest {
    const char* driver() const override { return "no-such-driver"; }
};

class NullDriverTest : public WindowedAudioTest {
    const char* driver() const override { return "null"; }
};

TEST_F(NoSoundCardTest, MissingDeviceIsReportedOnceAndTheGameGoesOnSilently) {
    EXPECT_STREQ(AudioSystem::current()->device().name(), "null");
    int lines = 0;
    for (const LogLine& l : Debug::Lines())
        if (l.message.find("Audio:") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::CreateSilence("beep", 0.5f);
    s->Play();
    Step(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(NullDriverTest, OpenALPlaysWithTheSameTimingAsHeadless) {
    // Two different things are called null here: the engine's own fallback device and OpenAL's
    // silent driver. The latter still goes through OpenAL, so without it there is nothing to
    // compare.
    if (std::string(AudioSystem::current()->device().name()) != "OpenAL") GTEST_SKIP() << "OpenAL null driver missing";
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::CreateTone("beep", 440.0f, 1.0f);
    s->pitch = 0.5f;
    s->Play();
    // 1 s at pitch 0.5 lasts 2 s, or 120 frames; this stops one short of the end.
    Step(119);
    EXPECT_TRUE(s->isPlaying());
    Step();
    EXPECT_FALSE(s->isPlaying());
}

TEST(ScopedEnvTest, PutsBackTheOldValueOrNoVariableAtAll) {
    const char* name = "DEADLINE_SCOPED_ENV_TEST";
    setenv(name, "before", 1);
    {
        test::ScopedEnv env(name, "during");
        EXPECT_STREQ(std::getenv(name), "during");
    }
    EXPECT_STREQ(std::getenv(name), "before");
    unsetenv(name);
    {
        test::ScopedEnv env(name, "during");
        EXPECT_STREQ(std::getenv(name), "during");
    }
    // A null pointer means that the variable does not exist; one put back as an empty string would
    // fail here.
    EXPECT_EQ(std::getenv(name), nullptr);
}

}  // namespace
