#pragma once

#include <string>

namespace Vesk::Utils {

// A heading above a group of data fields; editor only, no run-time effect.
class HeaderData {
public:
    explicit HeaderData(std::string header) : header(std::move(header)) {}

    std::string header;  // heading text
};

}  // namespace Vesk::Utils
