/*
 * Compiles a vertex and a fragment shader, links them into one program and keeps only the
 * program's id. A failure at either step frees what was made so far and throws with the driver's
 * log, so a constructed object holds a linked program.
 */
#include "platform/window/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <vector>

namespace platform {

namespace {

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = Log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    // The destructor does not run when a constructor throws, so the vertex shader has to be freed
    // here.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = Log(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error(name + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

// GL silently ignores a value set at location -1, so callers need no check.
int GlProgram::Uniform(const char* uniformName) const { return glGetUniformLocation(id_, uniformName); }

}  // namespace platform
