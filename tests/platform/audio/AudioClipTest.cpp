/*
 * Checks how clips come to hold 16-bit samples: decoded from WAV bytes, loaded by name from WAV
 * files or JSON descriptions, or generated in code. Most input is built in memory by a small WAV
 * writer, whose sample function lets each test predict the decoded values, and the fixture writes
 * files into the temporary directory for Resources to find. A WAV loaded by name gives its length
 * and format at once but reads its samples at the first call to data(), so some tests change the
 * file in between. The last test plays a clip through OpenAL and measures the mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "EngineTest.h"
#include "ScopedEnv.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

// A WAV file of `frames` frames whose samples are written by `sample(i)`.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, int frames, uint32_t (*sample)(int)) {
    std::vector<uint8_t> out;
    // WAV stores numbers with the low byte first; writing them by shifts gives the same file on
    // any machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Whole bytes per sample. For the 4-bit case this is 0, so that file has an empty data chunk;
    // it only has to be refused for its encoding.
    const int width = bits / 8;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * width);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(static_cast<uint32_t>(format));
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 and 2 for 16-bit mono at 22050 Hz.
    put32(static_cast<uint32_t>(rate * channels * width));
    put16(static_cast<uint32_t>(channels * width));
    put16(static_cast<uint32_t>(bits));
    // An unknown chunk with an odd size (padded) must be skipped.
    out.insert(out.end(), {'L', 'I', 'S', 'T'});
    // The size says 3 while four bytes follow, because RIFF pads chunks to an even length. A
    // reader that forgets the pad byte looks for the data chunk one byte too early.
    put32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    // Channels are interleaved and the index counts single samples, so in stereo the first frame
    // is samples 0 and 1.
    for (int i = 0; i < frames * channels; ++i) {
        uint32_t v = sample(i);
        // Only the low bytes of the value are kept, so a negative sample must arrive as its two's
        // complement pattern.
        for (int b = 0; b < width; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
    return out;
}

class AudioClipTest : public test::EngineTest {
protected:
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test loads it. Binary mode keeps the bytes from being altered as text.
        std::ofstream(tempDir() + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<std::streamsize>(bytes.size()));
        Resources::AddSearchPath(tempDir());
    }
};

TEST_F(AudioClipTest, WavEncodingsDecodeToSixteenBits) {
    struct Case {
        const char* what;
        int format, channels, rate, bits;
        uint32_t (*sample)(int);
        int16_t firstSample;
    };
    // Expected first samples: 8-bit WAV is unsigned around 128, so 255 becomes 127 and is shifted
    // up by 8; 24-bit drops its lowest byte, so 0x7FFF00 becomes 0x7FFF; float is scaled by 32768,
    // so -0.5 becomes -16384.
    const Case cases[] = {
        {"16-bit mono", 1, 1, 22050, 16, [](int i) -> uint32_t { return static_cast<uint16_t>(i * 100 - 5000); }, -5000},
        {"8-bit stereo", 1, 2, 11025, 8, [](int) -> uint32_t { return 255; }, 127 << 8},
        {"24-bit mono", 1, 1, 48000, 24, [](int) -> uint32_t { return 0x7FFF00u; }, 0x7FFF},
        {"float stereo", 3, 2, 44100, 32, [](int) -> uint32_t {
             float f = -0.5f;
             uint32_t u;
             // Copies the bits of the float unchanged; a plain conversion to an integer would lose
             // the value.
             std::memcpy(&u, &f, 4);
             return u;
         }, -16384},
    };
    for (const Case& c : cases) {
        std::string error;
        AudioClip* clip = AudioClip::FromWav(Wav(c.format, c.channels, c.rate, c.bits, c.rate / 2, c.sample), error);
        ASSERT_NE(clip, nullptr) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.rate) << c.what;
        EXPECT_EQ(clip->samples(), c.rate / 2) << c.what;
        // The tolerance is one frame, as half of an odd rate is rounded down: 5512 frames at 11025
        // Hz last slightly less than 0.5 s.
        EXPECT_NEAR(clip->length(), 0.5f, 1.0f / c.rate) << c.what;
        EXPECT_EQ(clip->data().front(), c.firstSample) << c.what;
    }
}

TEST_F(AudioClipTest, BrokenWavDataIsRefusedWithAReason) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto noData = Wav(1, 1, 8000, 16, 10, [](int) -> uint32_t { return 0; });
    // 12 bytes of RIFF header, 24 of format chunk and the 8-byte head of the LIST chunk. Its
    // content is cut off too, so the reader also meets a chunk that runs past the end.
    noData.resize(44);  // fmt and LIST chunks only
    std::vector<Case> cases = {
        {{'n', 'o', 'p', 'e'}, "not a RIFF/WAVE file"},
        {noData, "no data chunk"},
        {Wav(2, 1, 8000, 4, 10, [](int) -> uint32_t { return 0; }), "unsupported WAV encoding"},
        {Wav(1, 6, 8000, 16, 10, [](int) -> uint32_t { return 0; }), "only mono and stereo"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWav(c.bytes, error), nullptr) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(AudioClipTest, TruncatedWavKeepsTheSamplesThatArePresent) {
    auto bytes = Wav(1, 1, 8000, 16, 800, [](int) -> uint32_t { return 1; });
    // 800 bytes are 400 samples of 16 bits. The data chunk still claims 1600 bytes, so the clip
    // has to go by what is there.
    bytes.resize(bytes.size() - 800);  // half the samples are missing
    std::string error;
    AudioClip* clip = AudioClip::FromWav(bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->samples(), 400);
}

TEST_F(AudioClipTest, ResourcesLoadWavFilesAndSoundDescriptionsByName) {
    Write("Door.wav", Wav(1, 1, 22050, 16, 22050 * 2, [](int) -> uint32_t { return 0; }));
    std::ofstream(tempDir() + "/Beep.json") << R"({"length": 1.5, "tone": 440, "volume": 0.4})";
    AudioClip* door = Resources::Load<AudioClip>("Door");
    AudioClip* beep = Resources::Load<AudioClip>("Beep");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(door->name(), "Door");
    EXPECT_FLOAT_EQ(door->length(), 2.0f);
    EXPECT_FLOAT_EQ(beep->length(), 1.5f);
    // The same pointer comes back, so changes made to a loaded clip show for everyone who loads
    // that name.
    EXPECT_EQ(Resources::Load<AudioClip>("Door"), door);  // loaded once
}

// A level loads every dialog's voice; only the played ones may take memory for their samples.
TEST_F(AudioClipTest, LoadedWavKeepsItsSamplesOnDiskUntilAskedFor) {
    // Each value is the index times 256, and decoding 24 bits to 16 drops the lowest byte, so
    // sample i comes out as i. The largest, 22049, still fits in 16 bits.
    Write("Voice.wav", Wav(1, 2, 11025, 24, 11025, [](int i) -> uint32_t { return static_cast<uint32_t>(i * 256); }));
    AudioClip* voice = Resources::Load<AudioClip>("Voice");
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->samplesLoaded());
    EXPECT_FLOAT_EQ(voice->length(), 1.0f);  // known from the header alone
    EXPECT_EQ(voice->channels(), 2);
    EXPECT_EQ(voice->frequency(), 11025);
    // The first call to data() reads the file; the checks above it must not trigger that.
    const std::vector<int16_t>& samples = voice->data();
    EXPECT_TRUE(voice->samplesLoaded());
    ASSERT_EQ(samples.size(), 2u * 11025u);
    EXPECT_EQ(samples[3], 3);  // the same decoding as a WAV read at once
    EXPECT_EQ(samples[1000], 1000);
}

// The file can go or change between the load and the first play: one line, then silence.
TEST_F(AudioClipTest, WavFileGoneOrChangedBeforeItsFirstPlayIsLoggedAndSilent) {
    Write("Gone.wav", Wav(1, 1, 8000, 16, 800, [](int) -> uint32_t { return 7; }));
    Write("Changed.wav", Wav(1, 1, 8000, 16, 800, [](int) -> uint32_t { return 7; }));
    AudioClip* gone = Resources::Load<AudioClip>("Gone");
    AudioClip* changed = Resources::Load<AudioClip>("Changed");
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(changed, nullptr);
    std::remove((tempDir() + "/Gone.wav").c_str());
    // Half as many frames as at load time, so the file no longer matches the length the clip
    // already reported.
    Write("Changed.wav", Wav(1, 1, 8000, 16, 400, [](int) -> uint32_t { return 7; }));
    EXPECT_TRUE(gone->data().empty());
    EXPECT_TRUE(test::Logged("Gone.wav: cannot be read; it plays as silence"));
    EXPECT_TRUE(changed->data().empty());
    EXPECT_TRUE(test::Logged("Changed.wav: changed since it was loaded; it plays as silence"));
    EXPECT_TRUE(gone->data().empty());  // asked again: no second try, no second line
    int lines = 0;
    // The comparison adds 1 for each line that names the file.
    for (const std::string& e : test::LoggedErrors()) lines += e.find("Gone.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioClipTest, BrokenSoundFilesAreLoggedAndLoadAsNothing) {
    // A complete RIFF/WAVE header with nothing after it, so it passes the first check and fails at
    // the missing format chunk. The Ogg file likewise has the right first four bytes and then
    // junk.
    Write("Bad.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    Write("Bad2.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
    std::ofstream(tempDir() + "/Bad3.json") << R"({"tone": 440})";
    EXPECT_EQ(Resources::Load<AudioClip>("Bad"), nullptr);
    EXPECT_TRUE(test::Logged("Bad.wav: no fmt chunk"));
    EXPECT_EQ(Resources::Load<AudioClip>("Bad2"), nullptr);
    EXPECT_TRUE(test::Logged("not a readable Ogg Vorbis file"));
    EXPECT_EQ(Resources::Load<AudioClip>("Bad3"), nullptr);
    EXPECT_TRUE(test::Logged("needs a \"length\""));
}

// A description is outside data: a length or rate that would fill the memory, or a value of
// the wrong type, is refused with one line instead of aborting the game.
TEST_F(AudioClipTest, SoundDescriptionsOutOfBoundsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"length": 1e30})", "\"length\" of 0 to 600 seconds"},
        {R"({"length": 1, "frequency": 1e30})", "\"frequency\" 1000 to 192000"},
        {R"({"length": 1, "volume": -3})", "\"volume\" must be 0 to 1"},
        {R"({"length": 1, "noise": "yes"})", "\"noise\" must be true or false"},
    };
    Resources::AddSearchPath(tempDir());
    int n = 0;
    for (const auto& [text, mentions] : cases) {
        // Each case gets a name of its own, so no load can be answered from an earlier one.
        std::string name = "Odd" + std::to_string(n++);
        std::ofstream(tempDir() + "/" + name + ".json") << text;
        // Cleared for each case, so the count of one below covers this load alone.
        Debug::ClearLines();
        EXPECT_EQ(Resources::Load<AudioClip>(name), nullptr) << text;
        EXPECT_TRUE(test::Logged(mentions)) << text;
        EXPECT_EQ(Debug::Lines().size(), 1u) << text;
    }
}

TEST_F(AudioClipTest, CodeMadeClipsHaveTheirLengthAndLevel) {
    AudioClip* tone = AudioClip::CreateTone("A4", 440.0f, 0.5f, 0.5f, 22050);
    AudioClip* noise = AudioClip::CreateNoise("hiss", 0.25f, 1.0f);
    AudioClip* silence = AudioClip::CreateSilence("gap", 2.0f);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_EQ(tone->samples(), 11025);
    int peak = 0;
    // Widened to int before abs, since 32768 does not fit in 16 bits.
    for (int16_t s : tone->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Level 0.5 of full scale 32768 is 16384. The margin is there because samples need not fall
    // exactly on the crest of the wave.
    EXPECT_NEAR(peak, 16384, 200);
    EXPECT_EQ(tone->data().front(), 0);  // faded in, no click
    EXPECT_NEAR(noise->length(), 0.25f, 1.0f / 22050);
    EXPECT_NE(noise->data()[10], noise->data()[11]);
    EXPECT_FLOAT_EQ(silence->length(), 2.0f);
    EXPECT_EQ(silence->name(), "gap");
    EXPECT_EQ(Resources::Load<AudioClip>("gap"), nullptr);  // made in code, not loadable by name
}

// Three values cannot be shared out over two channels, and three channels are not supported. A
// refused call leaves the data version alone; an accepted one raises it, and four values in stereo
// make two frames.
TEST_F(AudioClipTest, SetDataRefusesShapesThatDoNotFit) {
    AudioClip* clip = AudioClip::CreateSilence("c", 0.1f);
    uint32_t version = clip->dataVersion();
    EXPECT_FALSE(clip->SetData({1, 2, 3}, 2, 8000));
    EXPECT_FALSE(clip->SetData({1, 2}, 3, 8000));
    EXPECT_EQ(clip->dataVersion(), version);
    EXPECT_TRUE(clip->SetData({1, 2, 3, 4}, 2, 8000));
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_GT(clip->dataVersion(), version);
}

// OpenAL Soft renders into memory here, so the test needs no sound card.
TEST_F(AudioClipTest, OpenALDevicePlaysAClipThatCanBeHeard) {
    // Has to be set before the device is created, because OpenAL Soft reads it when it starts up.
    test::ScopedEnv drivers("ALSOFT_DRIVERS", "null");
    auto device = OpenALAudioDevice::CreateLoopback(22050);
    if (!device->ok()) GTEST_SKIP() << device->error();
    // One second is longer than all the audio rendered below, about 0.46 s, so the silence
    // measured at the end comes from the gain and not from the clip running out.
    AudioClip* tone = AudioClip::CreateTone("A4", 440.0f, 1.0f, 0.8f);
    std::vector<int16_t> mix;
    ASSERT_TRUE(device->Render(512, mix));
    auto peakOf = [](const std::vector<int16_t>& m) {
        int p = 0;
        for (int16_t s : m) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    };
    EXPECT_LE(peakOf(mix), 2);  // silence, give or take the output dither

    VoiceSettings settings;
    // A voice number of 0 means that nothing was started.
    uint32_t voice = device->Start(*tone, 0.0f, settings);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->IsSourcePlaying(voice));
    ASSERT_TRUE(device->Render(2048, mix));
    EXPECT_GT(peakOf(mix), 3000);

    settings.gain = 0.0f;
    device->Update(voice, settings);
    // OpenAL takes the change at its next update and glides the gain down: silent within 0.25 s.
    int quietBlocks = 0;
    for (int block = 0; block < 8; ++block) {
        device->Render(1024, mix);
        if (peakOf(mix) <= 2) ++quietBlocks;
    }
    // At least three quiet blocks of eight leave at most five loud ones, and 5 x 1024 frames at
    // 22050 Hz are 0.23 s, within the limit given above.
    EXPECT_GE(quietBlocks, 3);
    EXPECT_LE(peakOf(mix), 2);

    // The voice is stopped before its clip is forgotten, as OpenAL refuses to delete a buffer that
    // a source still uses.
    device->Stop(voice);
    EXPECT_FALSE(device->IsSourcePlaying(voice));
    device->ForgetClip(*tone);
}

}  // namespace
