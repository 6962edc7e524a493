#pragma once

#include "core/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The level loader: fades a full-screen curtain to black, loads a scene by its number
// asynchronously and fades back; keeps the stored level in step with level completion.
// Each request runs its own fade-and-load sequence; nothing is queued or merged.
class LoadingManager : public Singleton<LoadingManager> {
public:
    // Full-screen curtain, transparent black at rest; part of the loader's own surviving
    // hierarchy. None: only curtainAlpha() follows the fades.
    engine::Ref<engine::Image> shadow;
    // Label on its own object, shown while the scene loads.
    engine::Ref<engine::Text> loadingText;
    // Seconds of each fade.
    float fadeDuration = 0.5f;

    void Fields(engine::FieldVisitor& v) override {
        Singleton<LoadingManager>::Fields(v);
        v("shadow", shadow)("loadingText", loadingText)("fadeDuration", fadeDuration);
    }
    static void Methods(engine::MethodTable<LoadingManager>& m) {
        m("LoadLevel", &LoadingManager::LoadLevel)("LoadNextLevel", &LoadingManager::LoadNextLevel)(
            "Restart", &LoadingManager::Restart)("GoToMenu", &LoadingManager::GoToMenu);
    }

    // Runs the fade-and-load sequence for scene `levelIndex`.
    void LoadLevel(int levelIndex);
    // Level complete: the next scene (0 after the last) and 1 more on the stored level.
    void LoadNextLevel();
    // Reloads the active scene; the stored level stays.
    void Restart();
    // Runs the fade-and-load sequence for the menu.
    void GoToMenu();

    // The curtain's opacity: 0 clear, 1 black.
    float curtainAlpha() const { return shadow ? shadow->color.a : _curtainAlpha; }
    // Whether the loading text is up.
    bool loadingTextVisible() const;

private:
    engine::Coroutine FadeAndLoad(int levelIndex);
    // Tweens the curtain to black of opacity `target` over `duration`; a newer fade replaces a
    // running one.
    void FadeCurtain(float target, float duration);
    void ShowLoadingText(bool visible);

    float _curtainAlpha = 0.0f;
    bool _loadingTextVisible = false;
};
