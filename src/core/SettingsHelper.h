#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

// The level buttons of the settings panel (restart, menu, quit), and a hint that stays up until
// the player has opened the settings once (in any run). R restarts the level; Tab counts as
// opening them.
class SettingsHelper : public engine::Behaviour {
public:
    // The hint label, on its own object; hidden for good once the settings were opened.
    engine::Ref<engine::Text> text;
    // The quit button; phones have no quit, so it shows on desktops only.
    engine::Ref<engine::GameObject> quitButton;

    // Raised just before the level is left through Restart or Menu, so a paused game runs the
    // fade and the load.
    static engine::Event<> LeavingLevel;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("text", text)("quitButton", quitButton);
    }
    static void Methods(engine::MethodTable<SettingsHelper>& m) {
        m("RestartLevel", &SettingsHelper::RestartLevel)("Menu", &SettingsHelper::Menu)("OnSetting",
                                                                                          &SettingsHelper::OnSetting);
        m("Quit", &SettingsHelper::Quit);
    }

    // Shows the hint unless the settings were opened before; shows Quit on desktops.
    void Start() override;
    // R restarts the level; Tab marks the settings as opened.
    void Update() override;

    // Reloads the level; the stored level stays.
    void RestartLevel();
    // Loads the menu.
    void Menu();
    // Remembers that the settings were opened and hides the hint.
    void OnSetting();
    // Ends the game (desktop).
    void Quit();
    // Words the hint for the control that opens the settings now.
    void SetHintText(const std::string& hint);

private:
    void ShowHint(bool visible);
};
