#include "core/DebugUI.h"

#include <string>

#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

ENGINE_REGISTER(DebugUI);

void DebugUI::NextLevel() {
    engine::Debug::Log("Current level number: " + std::to_string(SaveManager::currentLevelNumber()));
    SkipLevel();
}

void DebugUI::RestartLevel() { LoadingManager::Instance()->Restart(); }

void DebugUI::Menu() { LoadingManager::Instance()->LoadLevel(0); }

void DebugUI::ClearPrefs() {
    engine::PlayerPrefs::DeleteAll();
    engine::Application::Quit();
}

void DebugUI::SkipLevel() {
    int stored = SaveManager::currentLevelNumber();
    if (stored % 5 != 0) {
        if (engine::SceneManager::GetActiveScene().buildIndex == 0) SkipFromMenu(stored);
        else LoadingManager::Instance()->LoadNextLevel();
        return;
    }
    // One chapter per use, in order.
    if (!SaveManager::isChapter1Done()) SaveManager::SetIsChapter1Done(true);
    else if (!SaveManager::isChapter2Done()) SaveManager::SetIsChapter2Done(true);
    else if (!SaveManager::isChapter3Done()) SaveManager::SetIsChapter3Done(true);
    LoadingManager::Instance()->GoToMenu();
}

void DebugUI::SkipFromMenu(int storedLevel) {
    // The menu is no level to complete: the skip goes on from the stored level, and stores the
    // level it loads, as finishing the stored level would.
    int next = storedLevel + 1;
    if (next < 1 || next >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Debug::LogWarning("No level after level " + std::to_string(storedLevel) + " to skip to");
        return;
    }
    SaveManager::SetCurrentLevelNumber(next);
    LoadingManager::Instance()->LoadLevel(next);
}
