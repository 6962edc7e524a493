/*
 * Switches the settings panel in and out of layout editing. Initialize has to come first: it keeps
 * the panel, prepares the drag handler and hooks up the buttons. Start and End then make mirrored
 * changes to the look area, the panel and the two editing buttons, while the drag handler makes
 * the controls movable and stores their places at the end.
 */
#include "input/touch/MobileUISetup.h"

namespace Vesk {

namespace {

// Accepts null, so a button that is not assigned is skipped.
void Show(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

}  // namespace

void MobileUISetup::Initialize(engine::GameObject* settingsField) {
    _settingsField = settingsField;
    dragHandler.Initialize();
    if (engine::Button* b = startCustomizeMobileUIButton.get())
        b->onClick += engine::Bind(this, &MobileUISetup::StartCustomizeMobileUI);
    if (engine::Button* b = endCustomizeMobileUIButton.get())
        b->onClick += engine::Bind(this, &MobileUISetup::EndCustomizeMobileUI);
    if (engine::Button* b = initialLoadCustomizeMobileUIButton.get())
        b->onClick += engine::Bind(this, &MobileUISetup::ReturnInitialPositions);
    _wired = true;
}

void MobileUISetup::Dispose() {
    // The flag makes a second Dispose, or one without Initialize, do nothing. Each removal below
    // repeats the object and method that Initialize bound, so the two lists must be kept in step.
    if (!_wired) return;
    _wired = false;
    if (engine::Button* b = startCustomizeMobileUIButton.get())
        b->onClick -= engine::Bind(this, &MobileUISetup::StartCustomizeMobileUI);
    if (engine::Button* b = endCustomizeMobileUIButton.get())
        b->onClick -= engine::Bind(this, &MobileUISetup::EndCustomizeMobileUI);
    if (engine::Button* b = initialLoadCustomizeMobileUIButton.get())
        b->onClick -= engine::Bind(this, &MobileUISetup::ReturnInitialPositions);
}

void MobileUISetup::StartCustomizeMobileUI() {
    dragHandler.StartDrag();
    // The look area lies over everything; it must not catch the drags.
    if (engine::Image* image = touchFieldImage.get()) image->SetEnabled(false);
    if (engine::GameObject* field = _settingsField.get()) field->SetActive(false);
    Show(endCustomizeMobileUIButton.get(), true);
    Show(initialLoadCustomizeMobileUIButton.get(), true);
}

void MobileUISetup::EndCustomizeMobileUI() {
    dragHandler.EndDrag();
    if (engine::Image* image = touchFieldImage.get()) image->SetEnabled(true);
    if (engine::GameObject* field = _settingsField.get()) field->SetActive(true);
    Show(endCustomizeMobileUIButton.get(), false);
    Show(initialLoadCustomizeMobileUIButton.get(), false);
}

}  // namespace Vesk
