/*
 * Fills the function table in list order through SDL, stopping at the first name that cannot be
 * resolved.
 */
#include "app/window/GlApi.h"

#include <SDL.h>

namespace lw {

std::string GlApi::Load() {
#define LW_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) return "gl" #name;
    LW_GL_FUNCTIONS(LW_GL_LOAD)
#undef LW_GL_LOAD
    return {};
}

}  // namespace lw
