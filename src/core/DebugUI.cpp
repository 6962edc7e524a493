#include "core/DebugUI.h"

#include <string>

#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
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
    if (SaveManager::currentLevelNumber() % 5 != 0) {
        LoadingManager::Instance()->LoadNextLevel();
        return;
    }
    // One chapter per use, in order.
    if (!SaveManager::isChapter1Done()) SaveManager::SetIsChapter1Done(true);
    else if (!SaveManager::isChapter2Done()) SaveManager::SetIsChapter2Done(true);
    else if (!SaveManager::isChapter3Done()) SaveManager::SetIsChapter3Done(true);
    LoadingManager::Instance()->GoToMenu();
}
