#pragma once

// Rays are plain math; physics takes them from there.
#include "platform/math/Ray.h"
