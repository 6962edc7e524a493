#pragma once

// Boxes are plain math; physics takes them from there.
#include "platform/math/Bounds.h"
