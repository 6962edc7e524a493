#pragma once

#include <optional>
#include <string>

#include "core/GameVariantType.h"

// What the main menu offers, worked out from the stored progress: which chapters are open,
// what their buttons say and which level each one starts. Levels 1-5 are chapter 1, 6-10
// chapter 2, 11-15 chapter 3; levels 6 and 11 count as a chapter's start.
class ChapterProgress {
public:
    ChapterProgress() = delete;

    // Chapter 1 always; chapter 2 once chapter 1 is done; chapter 3 once chapter 2 is done.
    static bool IsChapterOpen(int chapterNumber);
    // Index (0..2) of the furthest open chapter, for the menu's decor and music.
    static int FurthestOpenChapterIndex();
    // The label of a chapter button: "CHAPTER n : " then "LOCKED", "CONTINUE" when the button
    // goes on inside the chapter, or "NEW GAME" when it starts the chapter.
    static std::string ChapterLabel(int chapterNumber);
    // The level a chapter button stores and loads; none for a locked or unknown chapter.
    static std::optional<int> ChapterLevel(int chapterNumber);
    // Whether Continue of a single-chapter build reacts (a level past the first and not past
    // the last is stored).
    static bool CanContinue();
    // The chapter a scene belongs to (Chapter1 for levels 1-5 and so on); ChaptersAll for the
    // menu and anything that is no level.
    static GameVariantType ChapterOfLevel(int level);

private:
    // The chapter's first level: 1, 6 or 11.
    static int FirstLevel(int chapterNumber);
};
