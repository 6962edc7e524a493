/*
 * Defines the function pointers, null at first, and fills them by expanding the header's list a
 * second time.
 */
#include "platform/sdl/GlFunctions.h"

#include <SDL.h>

#include <string>

namespace engine::gl {

#define ENGINE_GL_DEFINE(type, name) type name = nullptr;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DEFINE)
#undef ENGINE_GL_DEFINE

bool LoadFunctions(std::string* missing) {
    bool ok = true;
// #name turns the entry into the string to look up. After a miss the remaining functions are still
// loaded, but only the first missing name is reported.
#define ENGINE_GL_LOAD(type, name)                                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                 \
    if (!name && ok) {                                                           \
        ok = false;                                                              \
        if (missing) *missing = #name;                                           \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return ok;
}

}  // namespace engine::gl
