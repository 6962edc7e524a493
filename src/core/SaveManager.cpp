/*
 * Translates named game options into integer entries of PlayerPrefs. The boolean properties share
 * GetBool and SetBool, so the stored encoding is decided in one place, while the level number goes
 * to the integer calls directly. Nothing is cached here, so callers share state only through the
 * store.
 */
#include "core/SaveManager.h"

#include "platform/store/PlayerPrefs.h"

using engine::PlayerPrefs;

// The key text is part of the save format: if it changes, existing progress is no longer found and
// reads as 0. Getter and setter must use the same spelling.
int SaveManager::currentLevelNumber() { return PlayerPrefs::GetInt("currentLevel", 0); }
void SaveManager::SetCurrentLevelNumber(int value) { PlayerPrefs::SetInt("currentLevel", value); }

bool SaveManager::isChapter1Done() { return GetBool("isChapter1Done", false); }
void SaveManager::SetIsChapter1Done(bool value) { SetBool("isChapter1Done", value); }
bool SaveManager::isChapter2Done() { return GetBool("isChapter2Done", false); }
void SaveManager::SetIsChapter2Done(bool value) { SetBool("isChapter2Done", value); }
bool SaveManager::isChapter3Done() { return GetBool("isChapter3Done", false); }
void SaveManager::SetIsChapter3Done(bool value) { SetBool("isChapter3Done", value); }

bool SaveManager::musicOn() { return GetBool("MusicOn", true); }
void SaveManager::SetMusicOn(bool value) { SetBool("MusicOn", value); }
bool SaveManager::soundsOn() { return GetBool("SoundsOn", true); }
void SaveManager::SetSoundsOn(bool value) { SetBool("SoundsOn", value); }
bool SaveManager::gameRated() { return GetBool("GameRated", false); }
void SaveManager::SetGameRated(bool value) { SetBool("GameRated", value); }
// Stays true until false is stored, because a missing key counts as a new game.
bool SaveManager::isNewGame() { return GetBool("isNewGame", true); }
void SaveManager::SetIsNewGame(bool value) { SetBool("isNewGame", value); }
bool SaveManager::sensitiveDataSet() { return GetBool("sensitiveDataSet", false); }
void SaveManager::SetSensitiveDataSet(bool value) { SetBool("sensitiveDataSet", value); }
bool SaveManager::endDialogPlayed() { return GetBool("endDialogPlayed", false); }
void SaveManager::SetEndDialogPlayed(bool value) { SetBool("endDialogPlayed", value); }
bool SaveManager::debugMode() { return GetBool("debugMode", false); }
void SaveManager::SetDebugMode(bool value) { SetBool("debugMode", value); }
bool SaveManager::isSettingsOpened() { return GetBool("isSettingsOpened", false); }
void SaveManager::SetIsSettingsOpened(bool value) { SetBool("isSettingsOpened", value); }

// HasKey tells an option never set from one stored as 0. With a default of true, a missing
// "MusicOn" gives true, but a stored 0 gives false.
bool SaveManager::GetBool(std::string_view key, bool firstTrue) {
    if (!PlayerPrefs::HasKey(key)) return firstTrue;
    // A key of another type (or any integer but 1) is simply not true.
    return PlayerPrefs::GetInt(key, 0) == 1;
}

void SaveManager::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
