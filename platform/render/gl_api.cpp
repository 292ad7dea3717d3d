/*
 * Defines the entry point pointers, fills them through SDL and answers extension queries. Load
 * needs a current context and must succeed before anything here is called.
 */
#include "platform/render/gl_api.h"

#include <cstring>

#include <SDL2/SDL.h>

namespace rm::gl {

#define RM_GL_DEFINE(type, name) type name = nullptr;
RM_GL_FUNCTIONS(RM_GL_DEFINE)
#undef RM_GL_DEFINE

bool Load(const char** missing) {
// The return leaves Load itself, so pointers after the missing one are not looked up.
#define RM_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));          \
    if (!name) {                                                                \
        if (missing) *missing = "gl" #name;                                     \
        return false;                                                           \
    }
    RM_GL_FUNCTIONS(RM_GL_LOAD)
#undef RM_GL_LOAD
    return true;
}

// Compares whole names, since one extension's name can be the start of another's.
bool HasExtension(const char* name) {
    GLint count = 0;
    GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

}  // namespace rm::gl
