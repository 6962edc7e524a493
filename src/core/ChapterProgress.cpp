#include "core/ChapterProgress.h"

#include "core/SaveManager.h"

namespace {
constexpr int kLastLevel = 15;
}  // namespace

bool ChapterProgress::IsChapterOpen(int chapterNumber) {
    switch (chapterNumber) {
        case 1: return true;
        case 2: return SaveManager::isChapter1Done();
        case 3: return SaveManager::isChapter2Done();
        default: return false;
    }
}

int ChapterProgress::FurthestOpenChapterIndex() {
    if (SaveManager::isChapter2Done()) return 2;
    if (SaveManager::isChapter1Done()) return 1;
    return 0;
}

std::string ChapterProgress::ChapterLabel(int chapterNumber) {
    std::string label = "CHAPTER " + std::to_string(chapterNumber) + " : ";
    std::optional<int> level = ChapterLevel(chapterNumber);
    if (!level) return label + "LOCKED";
    // The label says what the button does: past the chapter's first level (1, 6 or 11) it
    // continues, otherwise it starts the chapter, also when the stored level lies beyond it.
    return label + (*level > FirstLevel(chapterNumber) ? "CONTINUE" : "NEW GAME");
}

std::optional<int> ChapterProgress::ChapterLevel(int chapterNumber) {
    if (!IsChapterOpen(chapterNumber)) return std::nullopt;
    int level = SaveManager::currentLevelNumber();
    switch (chapterNumber) {
        case 1: return level >= 1 && level <= 5 ? level : 1;
        case 2: return level >= 7 && level <= 10 ? level : 6;
        // Bounded by the last level: past it (16 after finishing 15) there is no scene to load.
        case 3: return level >= 12 && level <= kLastLevel ? level : 11;
        default: return std::nullopt;
    }
}

bool ChapterProgress::CanContinue() {
    // Past the last level (finishing it stores one more) there is no scene to continue with.
    int level = SaveManager::currentLevelNumber();
    return level > 1 && level <= kLastLevel;
}

int ChapterProgress::FirstLevel(int chapterNumber) { return chapterNumber == 1 ? 1 : chapterNumber == 2 ? 6 : 11; }

GameVariantType ChapterProgress::ChapterOfLevel(int level) {
    if (level < 1 || level > kLastLevel) return GameVariantType::ChaptersAll;
    return static_cast<GameVariantType>((level - 1) / 5 + 1);
}
