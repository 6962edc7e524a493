#include "core/LoadingManager.h"

#include <memory>

#include "core/AdsManager.h"
#include "core/SaveManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(LoadingManager);

void LoadingManager::LoadLevel(int levelIndex) { StartCoroutine(FadeAndLoad(levelIndex)); }

void LoadingManager::LoadNextLevel() {
    AdsManager::Instance()->ShowInterstitial();
    int next = engine::SceneManager::GetActiveScene().buildIndex + 1;
    if (next >= engine::SceneManager::sceneCountInBuildSettings()) next = 0;
    LoadLevel(next);
    // Also after the last scene, when the next one is the menu.
    SaveManager::SetCurrentLevelNumber(SaveManager::currentLevelNumber() + 1);
}

void LoadingManager::Restart() {
    AdsManager::Instance()->CountTransition();
    LoadLevel(engine::SceneManager::GetActiveScene().buildIndex);
}

void LoadingManager::GoToMenu() { LoadLevel(0); }

engine::Coroutine LoadingManager::FadeAndLoad(int levelIndex) {
    FadeCurtain(1.0f, fadeDuration);
    co_await engine::WaitForSeconds(fadeDuration);
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(levelIndex);
    ShowLoadingText(true);
    // The wait holds a plain pointer: g++ 12 may destroy an awaited temporary twice, which a
    // captured shared_ptr does not survive. `load` keeps the operation alive.
    engine::AsyncOperation* operation = load.get();
    co_await engine::WaitUntil([operation] { return operation->isDone(); });
    FadeCurtain(0.0f, fadeDuration);
    ShowLoadingText(false);
}

bool LoadingManager::loadingTextVisible() const {
    return loadingText ? loadingText->gameObject()->activeSelf() : _loadingTextVisible;
}

void LoadingManager::FadeCurtain(float target, float duration) {
    // A newer fade takes the curtain over from a running one.
    engine::Tween::Kill(this);
    if (shadow) {
        engine::Tween::Kill(shadow.get());
        engine::Tween::Color(shadow.get(), engine::Color(0.0f, 0.0f, 0.0f, target), duration);
        return;
    }
    engine::Tween::To<float>([this] { return _curtainAlpha; }, [this](float alpha) { _curtainAlpha = alpha; }, target,
                             duration)
        .SetTarget(this);
}

void LoadingManager::ShowLoadingText(bool visible) {
    _loadingTextVisible = visible;
    if (loadingText) loadingText->gameObject()->SetActive(visible);
}
