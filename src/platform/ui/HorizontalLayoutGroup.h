#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// A row of children from left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
