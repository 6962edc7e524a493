#pragma once

namespace Vesk::Input {

// The in-game settings panel as input sees it: nothing switches the input type while it is open.
class ISettingsPanel {
public:
    virtual ~ISettingsPanel() = default;

    virtual bool IsOpen() const = 0;
};

}  // namespace Vesk::Input
