#pragma once

#include <array>
#include <string>

#include "input/InputConfig.h"
#include "input/InputType.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "player/ReactiveProperty.h"

namespace Vesk::Input {
class AutoInputSelector;
}

namespace Vesk {

// Developer overlay: the device in use, the chosen input type and whether switching is automatic.
class VeskDebug : public engine::Behaviour {
public:
    int fontSize = 24;                          // label text size
    engine::Color textColor = engine::Color::white();  // label text colour
    float topGap = 70.0f;                       // pixels above the first label

    // Stores the three sources the overlay reads.
    void Initialize(Utils::ReactiveProperty<Input::InputType>* currentInputType,
                    Input::AutoInputSelector* autoInputSelector, const Input::InputConfig* inputConfig);
    void OnGUI() override;

    // The three label texts, one per line.
    std::array<std::string, 3> Lines() const;

private:
    Utils::ReactiveProperty<Input::InputType>* _currentInputType = nullptr;
    Input::AutoInputSelector* _autoInputSelector = nullptr;
    engine::Ref<const Input::InputConfig> _inputConfig;
    std::array<std::string, 3> _shown;  // what the last pass drew
};

}  // namespace Vesk
