// The sounds made at build time, as the game loads them: every sound that a shipped scene,
// template or asset names is there and audible, and the loops join without a click.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "EngineTest.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(DEADLINE_TEST_DIR) / ".." / "assets";

// Every string value in a JSON document that names a sound of the synthesised kinds.
void CollectSoundNames(const Json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const char* prefix : {"Audio/", "Music/", "Steps/"})
            if (s.rfind(prefix, 0) == 0) out.insert(s);
    } else if (j.is_structured()) {
        for (const Json& child : j) CollectSoundNames(child, out);
    }
}

std::set<std::string> ShippedSoundNames() {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "templates", "resources"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            Json doc = Json::parse(in, nullptr, false);
            if (!doc.is_discarded()) CollectSoundNames(doc, names);
        }
    }
    return names;
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class GeneratedSoundsTest : public test::EngineTest {};

TEST_F(GeneratedSoundsTest, EverySoundTheShippedScenesTemplatesAndAssetsNameLoadsAndIsAudible) {
    std::set<std::string> names = ShippedSoundNames();
    // The menu's music, the levels' ambience, the player's own sounds and the doors at least.
    for (const char* expected : {"Music/MenuChapter1", "Audio/Ambience/Tunnel", "Audio/Player/Jump", "Audio/Doors/Open",
                                 "Audio/UI/Click", "Steps/Concrete_1"})
        EXPECT_TRUE(names.count(expected)) << expected;
    for (const std::string& name : names) {
        AudioClip* clip = Resources::Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
        // Louder than a whisper, never clipped flat.
        EXPECT_GT(Peak(*clip), 3000) << name;
        EXPECT_LT(Peak(*clip), 32767) << name;
    }
    for (const LogLine& line : Debug::Lines()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

TEST_F(GeneratedSoundsTest, LoopsRunFromTheirLastSampleIntoTheirFirstWithoutAClick) {
    for (const char* name : {"Music/MenuChapter1", "Music/MenuChapter2", "Music/MenuChapter3", "Music/Boss",
                             "Audio/Ambience/Tunnel", "Audio/Ambience/Platform", "Audio/Ambience/Yard",
                             "Audio/Ambience/Room", "Audio/Ambience/Rain", "Audio/Player/Push"}) {
        AudioClip* clip = Resources::Load<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<int16_t>& d = clip->data();
        ASSERT_GT(d.size(), 2u) << name;
        // The seam is a step like the clip's own steps, not a jump between unrelated samples.
        double stepSum = 0.0;
        for (size_t i = 1; i < d.size(); ++i) stepSum += std::abs(d[i] - d[i - 1]);
        const double meanStep = stepSum / static_cast<double>(d.size() - 1);
        EXPECT_LE(std::abs(d.front() - d.back()), 3.0 * meanStep) << name;
        EXPECT_GE(clip->length(), 2.0f) << name;
    }
}

}  // namespace
