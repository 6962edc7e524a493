/*
 * Holds a single list of function types and names, and expands it to declare one global pointer
 * for each entry in engine::gl. The source file expands the same list to define the pointers and
 * to look them up, so declaration, definition and loading can't drift apart. The order of use
 * matters: make a context current, call LoadFunctions, check its result, and only then call
 * through the pointers, which are null until that point. They are shared by the whole program, so
 * a later LoadFunctions call replaces them for every user at once.
 */
#pragma once

// The OpenGL 3.3 core functions the renderer uses, loaded at run time through SDL (no loader
// library; the same names work against a GLES 3 context).
#include <GL/glcorearb.h>

#include <string>

// X is a macro supplied by whoever expands the list; it receives the pointer type and the function
// name. The entries have no separators, so X has to bring its own semicolons. To add a function,
// add one entry here: the name must be spelled exactly as OpenGL spells it, because it also serves
// as the lookup string, and the type must be the matching one, because the loader casts to it
// unchecked. Each line but the last ends in a backslash, and a // comment inside the list would
// swallow the entries after it. A function that isn't found makes LoadFunctions return false.
#define ENGINE_GL_FUNCTIONS(X)                                              \
    X(PFNGLGETSTRINGPROC, glGetString)                                      \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                  \
    X(PFNGLGETERRORPROC, glGetError)                                        \
    X(PFNGLVIEWPORTPROC, glViewport)                                        \
    X(PFNGLSCISSORPROC, glScissor)                                          \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                    \
    X(PFNGLCLEARPROC, glClear)                                              \
    X(PFNGLENABLEPROC, glEnable)                                            \
    X(PFNGLDISABLEPROC, glDisable)                                          \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                      \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                      \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                      \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                      \
    X(PFNGLCULLFACEPROC, glCullFace)                                        \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                      \
    X(PFNGLCOLORMASKPROC, glColorMask)                                      \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                    \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                    \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                  \
    X(PFNGLFINISHPROC, glFinish)                                            \
    X(PFNGLFLUSHPROC, glFlush)                                              \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                  \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                            \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                  \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                    \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                              \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                              \
    X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                              \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                              \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                            \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                              \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                  \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                        \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                              \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                    \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                  \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                      \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                    \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                    \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                      \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                      \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                      \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                      \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                      \
    X(PFNGLUNIFORM1FVPROC, glUniform1fv)                                    \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                    \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                    \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                        \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                    \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                              \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                    \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                    \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                              \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                    \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                          \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)          \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                  \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                    \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                \
    X(PFNGLGENQUERIESPROC, glGenQueries)                                    \
    X(PFNGLDELETEQUERIESPROC, glDeleteQueries)                              \
    X(PFNGLBEGINQUERYPROC, glBeginQuery)                                    \
    X(PFNGLENDQUERYPROC, glEndQuery)                                        \
    X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv)

namespace engine::gl {

// extern makes this a declaration only, so many source files can include the header and still
// share the one pointer defined in GlFunctions.cpp. The entry for glClear becomes `extern
// PFNGLCLEARPROC glClear;`, and code in this namespace can then write glClear(mask) as if it were
// an ordinary function.
#define ENGINE_GL_DECLARE(type, name) extern type name;
// The helper macro is dropped right after use, while ENGINE_GL_FUNCTIONS stays defined because
// GlFunctions.cpp expands it again with its own helpers.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

// Loads every function from the current context; false with the first missing name in `missing`.
bool LoadFunctions(std::string* missing = nullptr);

}  // namespace engine::gl
