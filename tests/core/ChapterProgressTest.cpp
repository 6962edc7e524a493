/*
 * Checks how the stored level and the chapter-done flags decide what the chapter menu offers: each
 * chapter's label, the level its button loads, and the furthest chapter that is open. A table of
 * named cases fixes the exact answers, then a sweep over stored levels and flags checks that label
 * and level always agree. The tests write progress through SaveManager first and then ask
 * ChapterProgress, which gets only a chapter number and must take the rest from the store.
 */
#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/ChapterProgress.h"
#include "core/SaveManager.h"

namespace {

// One stored progress and the menu expected from it. Arrays are indexed by chapter minus 1, and
// furthestIndex counts from 0 too, so 1 means chapter 2.
struct MenuCase {
    const char* name;
    int storedLevel;
    bool chapter1Done;
    bool chapter2Done;
    const char* labels[3];
    std::optional<int> levels[3];  // none: the chapter does not react
    int furthestIndex;
};

class ChapterProgressTest : public test::EngineTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ChapterProgressTest, LabelsLevelsAndDecorFollowTheStoredProgress) {
    const MenuCase& c = GetParam();
    SaveManager::SetCurrentLevelNumber(c.storedLevel);
    SaveManager::SetIsChapter1Done(c.chapter1Done);
    SaveManager::SetIsChapter2Done(c.chapter2Done);
    for (int chapter = 1; chapter <= 3; ++chapter) {
        EXPECT_EQ(ChapterProgress::ChapterLabel(chapter), c.labels[chapter - 1]) << "chapter " << chapter;
        EXPECT_EQ(ChapterProgress::ChapterLevel(chapter), c.levels[chapter - 1]) << "chapter " << chapter;
        // A chapter is open exactly when it has a level to load, so the two answers may never
        // differ.
        EXPECT_EQ(ChapterProgress::IsChapterOpen(chapter), c.levels[chapter - 1].has_value()) << "chapter " << chapter;
    }
    EXPECT_EQ(ChapterProgress::FurthestOpenChapterIndex(), c.furthestIndex);
}

// CONTINUE appears only where the stored level lies inside a chapter beyond its first level: 8
// continues chapter 2, while 6, its start, reads NEW GAME. The last argument turns each name into
// the test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChapterProgressTest,
    ::testing::Values(
        MenuCase{"FreshInstall", 0, false, false,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : LOCKED", "CHAPTER 3 : LOCKED"}, {1, std::nullopt, std::nullopt}, 0},
        MenuCase{"MidChapter1", 3, false, false,
                 {"CHAPTER 1 : CONTINUE", "CHAPTER 2 : LOCKED", "CHAPTER 3 : LOCKED"}, {3, std::nullopt, std::nullopt}, 0},
        MenuCase{"Level8Chapter1Done", 8, true, false,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : CONTINUE", "CHAPTER 3 : LOCKED"}, {1, 8, std::nullopt}, 1},
        MenuCase{"Level3Chapter1Done", 3, true, false,
                 {"CHAPTER 1 : CONTINUE", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : LOCKED"}, {3, 6, std::nullopt}, 1},
        MenuCase{"AfterChapter1Boss", 0, true, false,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : LOCKED"}, {1, 6, std::nullopt}, 1},
        MenuCase{"Level6IsChapter2sStart", 6, true, false,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : LOCKED"}, {1, 6, std::nullopt}, 1},
        MenuCase{"Level14Chapter2Done", 14, true, true,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : CONTINUE"}, {1, 6, 14}, 2},
        MenuCase{"Level11IsChapter3sStart", 11, true, true,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : NEW GAME"}, {1, 6, 11}, 2},
        // Past the last level (finishing 15 stores 16) chapter 3 starts over instead of
        // asking for a scene the build does not have, and says so.
        MenuCase{"PastTheLastLevel", 16, true, true,
                 {"CHAPTER 1 : NEW GAME", "CHAPTER 2 : NEW GAME", "CHAPTER 3 : NEW GAME"}, {1, 6, 11}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class ChapterProgressRulesTest : public test::EngineTest {};

TEST_F(ChapterProgressRulesTest, UnknownChaptersNeverReact) {
    // With both flags set the real chapters are all open, so a refusal can only come from the
    // chapter number.
    SaveManager::SetIsChapter1Done(true);
    SaveManager::SetIsChapter2Done(true);
    for (int chapter : {0, 4, -1}) {
        EXPECT_FALSE(ChapterProgress::IsChapterOpen(chapter));
        EXPECT_EQ(ChapterProgress::ChapterLevel(chapter), std::nullopt);
    }
}

// Whatever the progress, a button that says CONTINUE goes on from the stored level inside its
// chapter, and one that says NEW GAME loads the chapter's first level.
TEST_F(ChapterProgressRulesTest, EveryChapterLabelSaysWhatItsButtonLoads) {
    const int firstLevel[] = {1, 6, 11};
    // Goes past both ends, below level 0 and beyond the last level 15, to cover stored values that
    // belong to no chapter.
    for (int level = -1; level <= 17; ++level)
        for (int done = 0; done < 4; ++done) {
            SaveManager::SetCurrentLevelNumber(level);
            // The two bits of done are the two flags: 1 is chapter 1 alone, 2 is chapter 2 alone,
            // 3 is both. Value 2 is a progress normal play would not reach, and the rule must hold
            // there as well.
            SaveManager::SetIsChapter1Done(done & 1);
            SaveManager::SetIsChapter2Done(done & 2);
            for (int chapter = 1; chapter <= 3; ++chapter) {
                std::string label = ChapterProgress::ChapterLabel(chapter);
                std::optional<int> loads = ChapterProgress::ChapterLevel(chapter);
                std::string where = "level " + std::to_string(level) + ", done " + std::to_string(done) +
                                    ", chapter " + std::to_string(chapter);
                // Keeps the text after the three characters of " : ", so "CHAPTER 1 : CONTINUE"
                // gives "CONTINUE".
                std::string state = label.substr(label.find(" : ") + 3);
                if (!loads) {
                    EXPECT_EQ(state, "LOCKED") << where;
                } else if (state == "CONTINUE") {
                    EXPECT_EQ(*loads, level) << where;
                    // Strictly greater: a player on the chapter's first level has nothing to
                    // continue, so that label must read NEW GAME.
                    EXPECT_GT(*loads, firstLevel[chapter - 1]) << where;
                } else {
                    EXPECT_EQ(state, "NEW GAME") << where;
                    EXPECT_EQ(*loads, firstLevel[chapter - 1]) << where;
                }
            }
        }
}

TEST_F(ChapterProgressRulesTest, ContinueOfASingleChapterBuildNeedsALevelBetweenTheFirstAndTheLast) {
    // Both ends are exclusive in effect: 1 is only the start, 15 can still be continued, and 16 is
    // what finishing the last level stores.
    for (auto [level, can] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{9, true},
                              std::pair{15, true}, std::pair{16, false}}) {
        SaveManager::SetCurrentLevelNumber(level);
        EXPECT_EQ(ChapterProgress::CanContinue(), can) << level;
    }
}

// Runs without the engine fixture, since the answer depends on the level number alone. The cases
// sit on both sides of each chapter border, and ChaptersAll is the answer for a level in no
// chapter.
TEST(ChapterOfLevelTest, LevelsBelongToTheirChapterAndEverythingElseToNone) {
    struct Case {
        int level;
        GameVariantType chapter;
    };
    for (const Case& c : std::vector<Case>{{-1, GameVariantType::ChaptersAll},
                                           {0, GameVariantType::ChaptersAll},
                                           {1, GameVariantType::Chapter1},
                                           {5, GameVariantType::Chapter1},
                                           {6, GameVariantType::Chapter2},
                                           {10, GameVariantType::Chapter2},
                                           {11, GameVariantType::Chapter3},
                                           {14, GameVariantType::Chapter3},
                                           {15, GameVariantType::Chapter3},
                                           {16, GameVariantType::ChaptersAll}})
        EXPECT_EQ(ChapterProgress::ChapterOfLevel(c.level), c.chapter) << "level " << c.level;
}

}  // namespace
