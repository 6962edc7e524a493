#pragma once

#include <array>
#include <string>

#include "input/InputConfig.h"
#include "input/InputType.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"
#include "input/ReactiveHandle.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input {
class AutoInputSelector;
}

namespace Vesk {

// Developer overlay: the device in use, the chosen input type and whether switching is automatic.
class VeskDebug : public engine::Behaviour {
public:
    int fontSize = 24;                                 // label text size
    engine::Color textColor = engine::Color::white();  // label text colour
    float topGap = 70.0f;                              // pixels above the first label

    void Fields(engine::FieldVisitor& v) override;

    void OnGUI() override;
    void OnDestroy() override;

    // Stores the three sources the overlay reads and puts the labels on screen.
    void Initialize(Utils::ReactiveProperty<Input::InputType>* currentInputType,
                    Input::AutoInputSelector* autoInputSelector, const Input::InputConfig* inputConfig);

    // The three label texts, one per line.
    std::array<std::string, 3> Lines() const;
    // The label showing them (null before Initialize).
    engine::Text* label() const { return _label.get(); }

private:
    Utils::ReactiveHandle<Input::InputType> _currentInputType;
    Input::AutoInputSelector* _autoInputSelector = nullptr;
    engine::Ref<const Input::InputConfig> _inputConfig;
    engine::Ref<engine::Text> _label;
};

}  // namespace Vesk
