/*
 * Applies and stores the joystick options: two toggles and the choice between two on-screen
 * variants. A toggle change goes to the joystick of every variant, so the hidden one already has
 * the right state when it is shown. Choosing a variant swaps the visible group, hands its joystick
 * and run field to the touch handler and remembers it as the next start variant. Each of these
 * changes ends in Save, which writes all three settings at once, so Load has to read everything
 * before it applies anything.
 */
#include "input/setup/JoystickSetup.h"

#include <stdexcept>
#include <string>

#include "input/MobilePlayerInputHandler.h"
#include "platform/core/Debug.h"

namespace Vesk {

void JoystickSetup::Fields(engine::FieldVisitor& v) {
    v("startJoystickType", startJoystickType)("mobilePlayerInputHandler", mobilePlayerInputHandler)(
        "fixedJoystickStateToggle", fixedJoystickStateToggle)("fadingJoystickStateToggle", fadingJoystickStateToggle)(
        "firstJoystickTypeButton", firstJoystickTypeButton)("secondJoystickTypeButton", secondJoystickTypeButton)(
        "joystickFields", joystickFields);
}

void JoystickSetup::Initialize() {
    _saver = std::make_unique<Utils::SaveLoad::PlayerPrefsSaver>("JoystickSetup");
    // Runs before the listeners are attached and sets startJoystickType, which the last line of
    // this method puts on screen.
    Load();
    if (engine::Toggle* t = fixedJoystickStateToggle.get())
        t->onValueChanged += engine::Bind(this, &JoystickSetup::ChangeFixedJoystickState);
    if (engine::Toggle* t = fadingJoystickStateToggle.get())
        t->onValueChanged += engine::Bind(this, &JoystickSetup::ChangeFadingJoystickState);
    if (engine::Button* b = firstJoystickTypeButton.get()) b->onClick += engine::Bind(this, &JoystickSetup::ChooseFirst);
    if (engine::Button* b = secondJoystickTypeButton.get()) b->onClick += engine::Bind(this, &JoystickSetup::ChooseSecond);
    // Set before the count check, so that Dispose still removes the listeners if that check
    // throws.
    _wired = true;
    // Variants are indexed by the number of their JoystickType, so there must be exactly one for
    // each.
    if (joystickFields.size() != JoystickTypeCount)
        throw std::logic_error("The number of Joystick Type does not match the number of selected joysticks");
    SetStartJoystickField(startJoystickType);
}

void JoystickSetup::Dispose() {
    if (!_wired) return;
    _wired = false;
    if (engine::Toggle* t = fixedJoystickStateToggle.get())
        t->onValueChanged -= engine::Bind(this, &JoystickSetup::ChangeFixedJoystickState);
    if (engine::Toggle* t = fadingJoystickStateToggle.get())
        t->onValueChanged -= engine::Bind(this, &JoystickSetup::ChangeFadingJoystickState);
    if (engine::Button* b = firstJoystickTypeButton.get()) b->onClick -= engine::Bind(this, &JoystickSetup::ChooseFirst);
    if (engine::Button* b = secondJoystickTypeButton.get()) b->onClick -= engine::Bind(this, &JoystickSetup::ChooseSecond);
}

void JoystickSetup::ChangeFixedJoystickState(bool isOn) {
    // Hidden variants are included; a variant without a joystick is skipped. Save then takes the
    // state from the toggle widget, not from isOn.
    for (const JoystickField& field : joystickFields)
        if (Joystick* j = field.Joystick.get()) j->SetFixedJoystickState(isOn);
    Save();
}

void JoystickSetup::ChangeFadingJoystickState(bool isOn) {
    for (const JoystickField& field : joystickFields)
        if (Joystick* j = field.Joystick.get()) j->SetFadingJoystickState(isOn);
    Save();
}

void JoystickSetup::SetJoystickWithRunField(unsigned index) {
    // The index is unsigned, so one upper bound is enough. With two variants, index 2 throws
    // before anything on screen or in the store changes.
    if (index >= joystickFields.size()) throw std::out_of_range("Index was outside the bounds of the array.");
    DrawJoystickField(index);
    // Must precede Save, which writes this field; that is how the choice becomes the start variant
    // next time.
    startJoystickType = static_cast<JoystickType>(index);
    const JoystickField& field = joystickFields[index];
    if (auto* handler = mobilePlayerInputHandler.get()) handler->SetJoystickWithRunField(field.Joystick, field.RunField);
    Save();
}

void JoystickSetup::DrawJoystickField(unsigned index) {
    // Hiding comes before showing, so choosing the variant already on show turns it off and on
    // again and leaves it visible.
    if (const JoystickField* current = currentJoystickField()) current->Draw(false);
    _currentJoystickField = static_cast<int>(index);
    joystickFields.at(index).Draw(true);
}

void JoystickSetup::SetStartJoystickField(JoystickType type) {
    // Gives DrawJoystickField a valid variant to hide, or none for an empty list. For Standard
    // (1): the current index becomes 0, both groups are hidden, then variant 0 is hidden once more
    // and variant 1 is shown.
    _currentJoystickField = joystickFields.empty() ? -1 : 0;
    for (const JoystickField& field : joystickFields) field.Draw(false);
    SetJoystickWithRunField(static_cast<unsigned>(type));
}

void JoystickSetup::Save() {
    // There is no saver before Initialize, so changes made earlier are applied but not stored. A
    // missing toggle is skipped and its key is not written.
    if (!_saver) return;
    if (engine::Toggle* t = fixedJoystickStateToggle.get()) _saver->Save("fixedJoystickStateToggle", t->isOn());
    if (engine::Toggle* t = fadingJoystickStateToggle.get()) _saver->Save("fadingJoystickStateToggle", t->isOn());
    _saver->Save("startJoystickType", static_cast<int>(startJoystickType));
}

void JoystickSetup::Load() {
    if (!_saver) return;
    // The toggles are set silently here; their states reach the joysticks through the explicit
    // calls at the end.
    if (engine::Toggle* t = fixedJoystickStateToggle.get())
        _saver->Load<bool>("fixedJoystickStateToggle", [t](bool on) { t->SetIsOnWithoutNotify(on); });
    if (engine::Toggle* t = fadingJoystickStateToggle.get())
        _saver->Load<bool>("fadingJoystickStateToggle", [t](bool on) { t->SetIsOnWithoutNotify(on); });
    _saver->Load<int>("startJoystickType", [this](int type) {
        // A damaged store must not stop the panel from starting: keep the scene's variant.
        if (type >= 0 && type < static_cast<int>(JoystickTypeCount)) startJoystickType = static_cast<JoystickType>(type);
        else engine::Debug::LogError("JoystickSetup: stored joystick type " + std::to_string(type) + " is unknown; using the scene's");
    });
    // These calls also save, so they must stay after all three reads. With a stored type of 0 and
    // a scene default of 1, calling them earlier would overwrite the stored 0 with 1 before it was
    // read.
    if (engine::Toggle* t = fixedJoystickStateToggle.get()) ChangeFixedJoystickState(t->isOn());
    if (engine::Toggle* t = fadingJoystickStateToggle.get()) ChangeFadingJoystickState(t->isOn());
}

const JoystickField* JoystickSetup::currentJoystickField() const {
    // Covers both the initial -1 and a list that has become shorter. The returned pointer goes
    // into the vector, so it must not be kept across a resize.
    if (_currentJoystickField < 0 || _currentJoystickField >= static_cast<int>(joystickFields.size())) return nullptr;
    return &joystickFields[static_cast<size_t>(_currentJoystickField)];
}

}  // namespace Vesk
