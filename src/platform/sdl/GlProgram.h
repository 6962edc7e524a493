#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace engine {

// A linked shader program. Sources are written in the GLSL that both GL 3.3 core and GLES 3.0
// accept; the version line is added here to match the context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    // Makes the program current.
    void Use() const;
    // Location of a uniform (cached), -1 when the program has none of that name.
    int Uniform(const char* name);

    // Sets a uniform of the current program.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, Vector2 value);
    void Set(const char* name, Vector3 value);
    void Set(const char* name, Color value);
    void Set(const char* name, const Matrix4x4& value);

    unsigned id() const { return _id; }

    // Tells the programs that the context is GLES (the version line differs).
    static void SetEs(bool es) { s_es = es; }
    static bool es() { return s_es; }

private:
    unsigned _id = 0;
    std::unordered_map<std::string, int> _uniforms;
    static inline bool s_es = false;
};

}  // namespace engine
