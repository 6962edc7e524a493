/*
 * Tests a saver that writes typed values into PlayerPrefs and hands them back through callbacks. A
 * test either goes through the saver both ways or touches PlayerPrefs directly, to pin down the
 * exact stored key and form. Load runs its callback only for an entry that is present and sound,
 * so a skipped load shows in a local variable that keeps its first value. A table of damaged
 * entries drives one parameterised test that counts the logged errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "input/SensitiveData.h"
#include "platform/math/Vector3.h"
#include "platform/store/PlayerPrefs.h"
#include "utils/saveload/PlayerPrefsSaver.h"

using namespace engine;
using Vesk::Utils::SaveLoad::ISaver;
using Vesk::Utils::SaveLoad::PlayerPrefsSaver;

namespace {

class PlayerPrefsSaverTest : public test::EngineTest {
protected:
    // The tests spell out full stored keys ending in this global key, so changing the text here
    // means changing those literals too.
    PlayerPrefsSaver saver{"SensivitySetup"};
};

TEST_F(PlayerPrefsSaverTest, TheStoredKeyIsTheLocalKeyFollowedByTheGlobalKey) {
    EXPECT_EQ(saver.GetKey("sensivitySlider"), "sensivitySliderSensivitySetup");
    saver.Save("sensivitySlider", 7.5f);
    EXPECT_TRUE(PlayerPrefs::HasKey("sensivitySliderSensivitySetup"));
}

TEST_F(PlayerPrefsSaverTest, EachTypeGoesToItsSlotAndReadsBack) {
    ISaver& s = saver;
    s.Save("i", 42).Save("f", 2.25f).Save("s", std::string("hello")).Save("b", true).Save("v", Vector2(12.5f, -3.0f));
    EXPECT_EQ(PlayerPrefs::GetInt("iSensivitySetup"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fSensivitySetup"), 2.25f);
    EXPECT_EQ(PlayerPrefs::GetString("sSensivitySetup"), "hello");
    // There is no separate slot for a bool: it shares the integer one, as 1.
    EXPECT_EQ(PlayerPrefs::GetInt("bSensivitySetup"), 1);
    // A vector becomes text with a colon between x and y, and -3.0f is written without a fraction.
    EXPECT_EQ(PlayerPrefs::GetString("vSensivitySetup"), "12.5:-3");

    int i = 0;
    float f = 0;
    std::string text;
    bool b = false;
    Vector2 v;
    s.Load<int>("i", [&](int x) { i = x; })
        .Load<float>("f", [&](float x) { f = x; })
        .Load<std::string>("s", [&](const std::string& x) { text = x; })
        .Load<bool>("b", [&](bool x) { b = x; })
        .Load<Vector2>("v", [&](Vector2 x) { v = x; });
    EXPECT_EQ(i, 42);
    EXPECT_FLOAT_EQ(f, 2.25f);
    EXPECT_EQ(text, "hello");
    EXPECT_TRUE(b);
    EXPECT_EQ(v, Vector2(12.5f, -3.0f));
}

TEST_F(PlayerPrefsSaverTest, BoolsAreStoredAsOneAndZeroAndAnyNonZeroIntegerReadsTrue) {
    saver.Save("fixedJoystickStateToggle", false);
    // The fallback of -1 tells a stored 0 from an entry that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("fixedJoystickStateToggleSensivitySetup", -1), 0);
    // Overwrites the entry with an integer other than 0 and 1, to show that loading a bool tests
    // for non-zero and not for 1.
    saver.Save("fixedJoystickStateToggle", 2);
    std::optional<bool> read;
    saver.Load<bool>("fixedJoystickStateToggle", [&](bool x) { read = x; });
    // An empty optional differs from true, so this also fails when the callback never ran.
    EXPECT_EQ(read, true);
}

TEST_F(PlayerPrefsSaverTest, AMissingKeyCallsNothingAndTheChainGoesOn) {
    int calls = 0;
    float kept = 3.0f;
    saver.Save("present", 1);
    saver.Load<float>("neverSaved", [&](float x) { kept = x; ++calls; })
        .Load<int>("present", [&](int) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(kept, 3.0f);
}

TEST_F(PlayerPrefsSaverTest, SaversWithDifferentGlobalKeysNeverShareAValue) {
    // Both savers use the same local key below, yet the stored keys differ:
    // "dragImages0InitialMobileUISetup" and "dragImages0NewMobileUISetup".
    PlayerPrefsSaver initial("InitialMobileUISetup");
    PlayerPrefsSaver chosen("NewMobileUISetup");
    initial.Save("dragImages0", Vector2(1, 2));
    chosen.Save("dragImages0", Vector2(3, 4));
    Vector2 a, b;
    initial.Load<Vector2>("dragImages0", [&](Vector2 v) { a = v; });
    chosen.Load<Vector2>("dragImages0", [&](Vector2 v) { b = v; });
    EXPECT_EQ(a, Vector2(1, 2));
    EXPECT_EQ(b, Vector2(3, 4));
}

TEST_F(PlayerPrefsSaverTest, SerialisableRecordsAreStoredAsJsonText) {
    Vesk::Input::SensitiveData data;
    data.SetSensitivity(7.0f);
    data.SetRotateSpeedSmoothVertical(20.0f);
    saver.Save("record", data);
    std::string text = PlayerPrefs::GetString("recordSensivitySetup");
    EXPECT_NE(text.find("\"Sensitivity\":7"), std::string::npos) << text;
    std::optional<Vesk::Input::SensitiveData> read;
    saver.Load<Vesk::Input::SensitiveData>("record", [&](const Vesk::Input::SensitiveData& d) { read = d; });
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->Sensitivity(), 7.0f);
    EXPECT_FLOAT_EQ(read->RotateSpeedSmoothVertical(), 20.0f);
    // This member was never set, so 10 is the value a new record starts with.
    EXPECT_FLOAT_EQ(read->RotateSpeedSmoothHorizontal(), 10.0f);
}

TEST_F(PlayerPrefsSaverTest, UnsupportedTypesThrowWithTheTypeName) {
    try {
        saver.Save("v3", Vector3(1, 2, 3));
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Unsupported data type for PlayerPrefs save: engine::Vector3");
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("v3SensivitySetup"));
    // Stores an entry under the key first; without it the load would return at the missing-key
    // check and never reach the type check.
    saver.Save("d", 1);
    try {
        saver.Load<double>("d", [](double) {});
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Unsupported data type for PlayerPrefs load: double");
    }
    // A missing key is checked first: nothing to read, nothing thrown.
    EXPECT_NO_THROW(saver.Load<double>("missing", [](double) {}));
}

TEST_F(PlayerPrefsSaverTest, ADamagedEntryIsReportedAndLeavesTheValueAndTheOtherLoadsAlone) {
    // The saver writes vectors as x:y, so this text with a comma and a semicolon does not parse.
    PlayerPrefs::SetString("vSensivitySetup", "12,5;x");
    PlayerPrefs::SetString("recordSensivitySetup", "{not json");
    // A sound entry, loaded last in the chain, shows that the two failures before it do not stop
    // the chain.
    saver.Save("f", 4.0f);
    Vector2 v(7, 7);
    float f = 0;
    Vesk::Input::SensitiveData record;
    bool recordCalled = false;
    saver.Load<Vector2>("v", [&](Vector2 x) { v = x; })
        .Load<Vesk::Input::SensitiveData>("record", [&](const Vesk::Input::SensitiveData&) { recordCalled = true; })
        .Load<float>("f", [&](float x) { f = x; });
    EXPECT_EQ(v, Vector2(7, 7));
    EXPECT_FALSE(recordCalled);
    EXPECT_FLOAT_EQ(f, 4.0f);
    EXPECT_TRUE(test::Logged("vSensivitySetup"));
    EXPECT_TRUE(test::Logged("recordSensivitySetup"));
}

// Entries that a damaged or hand-edited store can hold under a key: each is reported once and
// the caller keeps its value, as for text that does not parse.
struct DamagedEntry {
    // Becomes the last part of the test name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    void (*store)(const std::string& key);
    bool (*load)(ISaver& saver, const std::string& localKey);  // true when the callback ran
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const DamagedEntry& e, std::ostream* os) { *os << e.name; }

// Gives each loaded type a plain function of the same signature, so that the table can hold a
// pointer to it.
template <class T>
bool Loads(ISaver& saver, const std::string& localKey) {
    bool called = false;
    saver.Load<T>(localKey, [&](const T&) { called = true; });
    return called;
}

// Each row pairs an entry with the type it is loaded as: some use the wrong slot for that type,
// others hold a number that is not finite as a float. 1e39 is of the second kind, as the largest
// float is about 3.4e38.
const DamagedEntry kDamagedEntries[] = {
    {"FloatNotANumber", [](const std::string& k) { PlayerPrefs::SetFloat(k, NAN); }, &Loads<float>},
    {"FloatInfinite", [](const std::string& k) { PlayerPrefs::SetFloat(k, INFINITY); }, &Loads<float>},
    {"FloatMinusInfinite", [](const std::string& k) { PlayerPrefs::SetFloat(k, -INFINITY); }, &Loads<float>},
    {"FloatStoredAsText", [](const std::string& k) { PlayerPrefs::SetString(k, "0.5"); }, &Loads<float>},
    {"IntStoredAsFloat", [](const std::string& k) { PlayerPrefs::SetFloat(k, 2.0f); }, &Loads<int>},
    {"BoolStoredAsText", [](const std::string& k) { PlayerPrefs::SetString(k, "true"); }, &Loads<bool>},
    {"VectorNotANumber", [](const std::string& k) { PlayerPrefs::SetString(k, "nan:nan"); }, &Loads<Vector2>},
    {"VectorInfinite", [](const std::string& k) { PlayerPrefs::SetString(k, "inf:-inf"); }, &Loads<Vector2>},
    {"VectorBeyondFloat", [](const std::string& k) { PlayerPrefs::SetString(k, "1e39:0"); }, &Loads<Vector2>},
    {"VectorStoredAsFloat", [](const std::string& k) { PlayerPrefs::SetFloat(k, 1.0f); }, &Loads<Vector2>},
};

class DamagedEntryTest : public PlayerPrefsSaverTest, public ::testing::WithParamInterface<DamagedEntry> {};

TEST_P(DamagedEntryTest, IsReportedOnceAndCallsNothing) {
    GetParam().store("sensivitySliderSensivitySetup");
    // Drops the lines logged so far, so that the count below covers the load alone.
    Debug::ClearLines();
    EXPECT_FALSE(GetParam().load(saver, "sensivitySlider"));
    int errors = 0;
    for (const LogLine& line : Debug::Lines()) errors += line.type == LogType::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(test::Logged("'sensivitySliderSensivitySetup'"));
}

INSTANTIATE_TEST_SUITE_P(Entries, DamagedEntryTest, ::testing::ValuesIn(kDamagedEntries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsSaverTest, EveryWriteIsOnDiskAtOnceAndSurvivesARestart) {
    saver.Save("sensivitySlider", 6.5f).Save("fixedJoystickStateToggle", true);
    // No explicit PlayerPrefs save precedes the restart, so the values must have been written out
    // by Save itself.
    RestartEngine();
    PlayerPrefsSaver again("SensivitySetup");
    float f = 0;
    bool b = false;
    again.Load<float>("sensivitySlider", [&](float x) { f = x; }).Load<bool>("fixedJoystickStateToggle", [&](bool x) {
        b = x;
    });
    EXPECT_FLOAT_EQ(f, 6.5f);
    EXPECT_TRUE(b);
}

}  // namespace
