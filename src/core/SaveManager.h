#pragma once

#include <string_view>

// Progress and game options in the persistent store. No state of its own: every property reads
// and writes its key at once. Booleans are stored as 1 and 0; a boolean reads true only when
// its key holds the integer 1, and a missing key reads as the property's default.
class SaveManager {
public:
    SaveManager() = delete;

    // "currentLevel": the scene Continue loads; 0 when missing.
    static int currentLevelNumber();
    static void SetCurrentLevelNumber(int value);

    // "isChapter1Done" .. "isChapter3Done": the chapter's boss was beaten; default false.
    static bool isChapter1Done();
    static void SetIsChapter1Done(bool value);
    static bool isChapter2Done();
    static void SetIsChapter2Done(bool value);
    static bool isChapter3Done();
    static void SetIsChapter3Done(bool value);

    // "MusicOn": default true.
    static bool musicOn();
    static void SetMusicOn(bool value);
    // "SoundsOn": default true.
    static bool soundsOn();
    static void SetSoundsOn(bool value);
    // "GameRated": default false.
    static bool gameRated();
    static void SetGameRated(bool value);
    // "isNewGame": default true.
    static bool isNewGame();
    static void SetIsNewGame(bool value);
    // "sensitiveDataSet": the first-start look sensitivity was applied; default false.
    static bool sensitiveDataSet();
    static void SetSensitiveDataSet(bool value);
    // "endDialogPlayed": default false.
    static bool endDialogPlayed();
    static void SetEndDialogPlayed(bool value);
    // "debugMode": the hidden debug panel is on; default false.
    static bool debugMode();
    static void SetDebugMode(bool value);
    // "isSettingsOpened": the player has opened the settings once; default false.
    static bool isSettingsOpened();
    static void SetIsSettingsOpened(bool value);

private:
    // `firstTrue` when the key is missing, else whether it holds the integer 1.
    static bool GetBool(std::string_view key, bool firstTrue);
    static void SetBool(std::string_view key, bool value);
};
