#pragma once

#include <string>

namespace Vesk::Utils {

// A designer-facing description of a data field; editor only, no run-time effect.
class Docs {
public:
    explicit Docs(std::string desc) : desc(std::move(desc)) {}
    // The description text.
    const std::string& GetDocs() const { return desc; }

    std::string desc;  // one line for the designer
};

}  // namespace Vesk::Utils
