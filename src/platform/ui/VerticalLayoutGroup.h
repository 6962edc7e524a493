#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

// A column of children from top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
