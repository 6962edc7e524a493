/*
 * Fits the menu to the build's variant and the stored progress, then turns button presses into
 * level loads. Start picks the single-chapter or the all-chapters layout; both end up in
 * ChooseChapterLook, which sets the clip that Start then plays. The button handlers write the
 * stored level number where it changes and hand over to LoadingManager. Scene references are
 * tested before use, so a menu without some of them still works.
 */
#include "core/MenUI.h"

#include <optional>
#include <string>

#include "core/ChapterProgress.h"
#include "core/GameSettings.h"
#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Application.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER(MenUI);

namespace {
constexpr int kChapterCount = 3;
}  // namespace

void MenUI::Start() {
    GameVariantType variant = GameSettings::CurrentGameVariantType();
    // The variant's number is the chapter, the lists count from 0: Chapter2 has the value 2 and
    // gives index 1, the second entry of `musics` and `chaptersObjs`.
    if (variant == GameVariantType::ChaptersAll) SetUpAllChapters();
    else SetUpSingleChapter(static_cast<int>(variant) - 1);
    SetUpExtraButtons();
    // Comes after the set-up, which puts the chosen chapter's clip on the source.
    if (musicSource) musicSource->Play();
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void MenUI::ContinueGame() { LoadingManager::Instance()->LoadLevel(SaveManager::currentLevelNumber()); }

void MenUI::NewGame() {
    // The video's outcome does not matter: loading starts right away. The callback holds a
    // handle, as the menu may be gone by the time the video ends.
    engine::AdsService::Bridge().ShowRewardedVideo("WatchToStart", [menu = engine::Ref<MenUI>(this)] {
        if (menu) menu->OnComplete();
    });
    SaveManager::SetCurrentLevelNumber(1);
    LoadingManager::Instance()->LoadLevel(SaveManager::currentLevelNumber());
}

void MenUI::PlayChapter(int chapterNumber) {
    std::optional<int> level = ChapterProgress::ChapterLevel(chapterNumber);
    if (!level) return;
    // LoadNextLevel adds 1 to the stored number instead of storing the scene it loads, so the
    // store must already match the level started here.
    SaveManager::SetCurrentLevelNumber(*level);
    LoadingManager::Instance()->LoadLevel(*level);
}

void MenUI::RateGame() {
    std::string url = GameSettings::CurrentStoreUrl();
    if (!url.empty()) engine::Application::OpenURL(url);
}

void MenUI::Quit() { engine::Application::Quit(); }

void MenUI::SetUpSingleChapter(int chapterIndex) {
    if (chapterButtonsObj) chapterButtonsObj->SetActive(false);
    SetShown(newGameButton, true);
    SetShown(continueButton, true);
    bool canContinue = ChapterProgress::CanContinue();
    if (continueButton) continueButton->interactable = canContinue;
    if (engine::Text* label = LabelOf(continueButton)) label->color = canContinue ? activeColor : lockedColor;
    ChooseChapterLook(chapterIndex);
}

void MenUI::SetUpAllChapters() {
    if (chapterButtonsObj) chapterButtonsObj->SetActive(true);
    SetShown(newGameButton, false);
    SetShown(continueButton, false);
    ChooseChapterLook(ChapterProgress::FurthestOpenChapterIndex());
    // Bounded by the list as well, so a scene with fewer than three buttons is never read past its
    // end.
    for (int i = 0; i < kChapterCount && i < static_cast<int>(chapterButtons.size()); ++i) {
        int chapter = i + 1;
        bool open = ChapterProgress::IsChapterOpen(chapter);
        if (chapterButtons[i]) chapterButtons[i]->interactable = open;
        engine::Text* label = LabelOf(chapterButtons[i]);
        if (!label) continue;
        label->text = ChapterProgress::ChapterLabel(chapter);
        // Chapter 1 is always open and keeps the colour the scene gave it.
        if (chapter > 1) label->color = open ? activeColor : lockedColor;
    }
}

void MenUI::SetUpExtraButtons() {
    SetShown(rateButton, !GameSettings::CurrentStoreUrl().empty());
    SetShown(quitButton, !engine::Application::isMobilePlatform());
}

void MenUI::ChooseChapterLook(int chapterIndex) {
    // Tested before the conversion, since -1 as a size_t would become the largest value.
    if (chapterIndex < 0) return;
    auto index = static_cast<size_t>(chapterIndex);
    if (musicSource && index < musics.size()) musicSource->clip = musics[index];
    // Only switches decor on; the other chapters' objects stay hidden because the scene keeps them
    // inactive.
    if (index < chaptersObjs.size() && chaptersObjs[index]) chaptersObjs[index]->SetActive(true);
}

engine::Text* MenUI::LabelOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void MenUI::SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
