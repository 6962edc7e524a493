#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"

namespace engine {
class Text;
}

// The main menu: chapter buttons (or New Game / Continue in a single-chapter build) with
// labels, colours, decor and music drawn from the stored progress.
class MenUI : public engine::Behaviour {
public:
    // New Game of a single-chapter build.
    engine::Ref<engine::Button> newGameButton;
    // Continue of a single-chapter build; reacts only once a level past the first is stored.
    engine::Ref<engine::Button> continueButton;
    // The source the menu music plays on.
    engine::Ref<engine::AudioSource> musicSource;
    // Menu music of each chapter, chapter 1 first.
    std::vector<engine::Ref<engine::AudioClip>> musics;
    // Menu decor of each chapter, indexed as `musics`; the scene keeps them inactive.
    std::vector<engine::Ref<engine::GameObject>> chaptersObjs;
    // The three chapter buttons, chapter 1 first; their labels are the Text inside each.
    std::vector<engine::Ref<engine::Button>> chapterButtons;
    // The object holding the chapter buttons.
    engine::Ref<engine::GameObject> chapterButtonsObj;
    // Label colour of an entry that is not available.
    engine::Color lockedColor{0.4f, 0.4f, 0.4f, 1.0f};
    // Label colour of an available entry.
    engine::Color activeColor = engine::Color::white();
    // Opens the store page; hidden when the build has no store address.
    engine::Ref<engine::Button> rateButton;
    // Quits the game; shown on desktops only (phones leave an app by their own means).
    engine::Ref<engine::Button> quitButton;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("newGameButton", newGameButton)("continueButton", continueButton)("musicSource", musicSource)(
            "musics", musics)("chaptersObjs", chaptersObjs)("chapterButtons", chapterButtons)(
            "chapterButtonsObj", chapterButtonsObj)("lockedColor", lockedColor)("activeColor", activeColor)(
            "rateButton", rateButton)("quitButton", quitButton);
    }
    static void Methods(engine::MethodTable<MenUI>& m) {
        m("ContinueGame", &MenUI::ContinueGame)("NewGame", &MenUI::NewGame)("PlayChapter", &MenUI::PlayChapter)(
            "RateGame", &MenUI::RateGame)("Quit", &MenUI::Quit)("OnComplete", &MenUI::OnComplete);
    }

    // Sets the menu up for the build variant and the stored progress, starts the music and
    // frees the pointer.
    void Start() override;

    // Loads the stored level.
    void ContinueGame();
    // Asks for the start video (without waiting for it), stores level 1 and loads it.
    void NewGame();
    // Stores and loads the level a chapter button leads to (1, 2 or 3); a locked or unknown
    // chapter does nothing.
    void PlayChapter(int chapterNumber);
    // Opens the game's store page in the browser; nothing when the build has none.
    void RateGame();
    // Quits the game.
    void Quit();
    // The start video's callback; the game does not wait for it.
    void OnComplete() {}

private:
    void SetUpSingleChapter(int chapterIndex);
    void SetUpAllChapters();
    // Shows the rate and quit buttons only where they can work.
    void SetUpExtraButtons();
    // Activates the chapter's decor and puts its music on the source.
    void ChooseChapterLook(int chapterIndex);
    static engine::Text* LabelOf(const engine::Ref<engine::Button>& button);
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown);
};
