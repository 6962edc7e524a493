#pragma once

#include <string>

namespace Vesk::Utils {

// A centred heading in a data asset's editor view; no run-time effect.
class CenterHeader {
public:
    explicit CenterHeader(std::string header, float height = 20.0f, float spacing = 10.0f)
        : Header(std::move(header)), Height(height), Spacing(spacing) {}

    std::string Header;     // heading text
    float Height = 20.0f;   // row height, pixels
    float Spacing = 10.0f;  // space above, pixels
};

}  // namespace Vesk::Utils
