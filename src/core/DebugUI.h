#pragma once

#include "platform/core/Behaviour.h"

// The debug panel's buttons: skip or restart a level, go to the menu, wipe the store.
class DebugUI : public engine::Behaviour {
public:
    static void Methods(engine::MethodTable<DebugUI>& m) {
        m("NextLevel", &DebugUI::NextLevel)("RestartLevel", &DebugUI::RestartLevel)("Menu", &DebugUI::Menu)(
            "ClearPrefs", &DebugUI::ClearPrefs);
    }

    // Logs the stored level, then skips it: the next level (from the menu, the one after the
    // stored level), or at a chapter's end (a multiple of 5, also 0) marks the first unfinished
    // chapter done and returns to the menu.
    void NextLevel();
    // Reloads the level.
    void RestartLevel();
    // Loads the menu.
    void Menu();
    // Deletes every stored key, then quits.
    void ClearPrefs();

    // The level skip shared with the keyboard shortcut.
    static void SkipLevel();

private:
    // Stores and loads the level after the stored one.
    static void SkipFromMenu(int storedLevel);
};
