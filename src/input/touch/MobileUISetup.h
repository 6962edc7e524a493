#pragma once

#include "input/touch/UIDragHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Vesk {

// The settings section that rearranges the on-screen controls.
class MobileUISetup {
public:
    engine::Ref<engine::Image> touchFieldImage;                   // the look area's image
    engine::Ref<engine::Button> startCustomizeMobileUIButton;     // enters layout editing
    engine::Ref<engine::Button> endCustomizeMobileUIButton;       // leaves it and stores the layout
    engine::Ref<engine::Button> initialLoadCustomizeMobileUIButton;  // puts the scene's layout back
    UIDragHandler dragHandler;                                     // the movable controls

    void Fields(engine::FieldVisitor& v) {
        v("touchFieldImage", touchFieldImage)("startCustomizeMobileUIButton", startCustomizeMobileUIButton)(
            "endCustomizeMobileUIButton", endCustomizeMobileUIButton)(
            "initialLoadCustomizeMobileUIButton", initialLoadCustomizeMobileUIButton)("dragHandler", dragHandler);
    }

    // Loads the layout and wires the three buttons.
    void Initialize(engine::GameObject* settingsField);
    // Removes the button listeners (the panel is going away).
    void Dispose();
    // Enters layout editing: the panel hides, the controls become draggable.
    void StartCustomizeMobileUI();
    // Leaves layout editing and stores the layout.
    void EndCustomizeMobileUI();

private:
    void ReturnInitialPositions() { dragHandler.ReturnInitialPositions(); }

    engine::Ref<engine::GameObject> _settingsField;
    bool _wired = false;
};

}  // namespace Vesk
