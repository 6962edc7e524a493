#pragma once

#include <vector>

#include "dialog/DialogPair.h"

// One conversation step: entries 0 and 1 are the two answers.
struct DialogGroup {
    std::vector<DialogPair> dialogPairs;   // the answers, first and second button

    void Fields(engine::FieldVisitor& v) { v("dialogPairs", dialogPairs); }
};
