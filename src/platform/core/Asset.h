#pragma once

#include "platform/core/Object.h"

namespace engine {

// A data asset loaded by name from a JSON file (settings records, tuning tables, dialogs).
class Asset : public Object {
public:
    // Called once after the fields were read.
    virtual void OnLoaded() {}
};

}  // namespace engine
