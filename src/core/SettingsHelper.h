#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

// The in-level settings screen's buttons, and a hint that stays up until the player has
// opened the settings once (in any run). R restarts the level; Tab counts as opening them.
class SettingsHelper : public engine::Behaviour {
public:
    // The hint label, on its own object; hidden for good once the settings were opened.
    engine::Ref<engine::Text> text;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("text", text);
    }
    static void Methods(engine::MethodTable<SettingsHelper>& m) {
        m("RestartLevel", &SettingsHelper::RestartLevel)("Menu", &SettingsHelper::Menu)("OnSetting",
                                                                                          &SettingsHelper::OnSetting);
    }

    // Shows the hint unless the settings were opened before.
    void Start() override;
    // R restarts the level; Tab marks the settings as opened.
    void Update() override;

    // Reloads the level; the stored level stays.
    void RestartLevel();
    // Loads the menu.
    void Menu();
    // Remembers that the settings were opened and hides the hint.
    void OnSetting();

private:
    void ShowHint(bool visible);
};
