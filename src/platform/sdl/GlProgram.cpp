/*
 * Turns a vertex and a fragment source into a linked program and sets its uniforms by name. Build
 * compiles both stages and links them; Compile adds the version line for the context that SetEs
 * chose, so SetEs has to come before Build. Uniform looks a name up once and keeps its location
 * until the next successful Build. The Set overloads write to whichever program is current, so Use
 * comes first.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

#include "platform/sdl/GlFunctions.h"

namespace engine {

using namespace gl;

namespace {

unsigned Compile(GLenum type, std::string_view source, bool es, std::string& error) {
    // GLSL wants the version line ahead of all other code, so sources must not bring their own.
    std::string full = es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    full.append(source);
    unsigned shader = glCreateShader(type);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        int length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the closing null; at least one zeroed byte keeps an absent log a valid
        // empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, s_es, error);
    if (!vs) return false;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, s_es, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the shader objects and their compiled forms go now, not with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        int length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // Only a successful link gets here, so a failed rebuild keeps the old program and its cached
    // locations.
    if (_id) glDeleteProgram(_id);
    _id = program;
    // Locations belong to one linked program.
    _uniforms.clear();
    return true;
}

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    int location = glGetUniformLocation(_id, name);
    // A missing name is kept too, as -1, which glUniform calls ignore.
    _uniforms.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
void GlProgram::Set(const char* name, Vector2 value) { glUniform2f(Uniform(name), value.x, value.y); }
void GlProgram::Set(const char* name, Vector3 value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
void GlProgram::Set(const char* name, Color value) { glUniform4f(Uniform(name), value.r, value.g, value.b, value.a); }
void GlProgram::Set(const char* name, const Matrix4x4& value) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, value.m); }

}  // namespace engine
