#pragma once
#include <string>

namespace platform {

/// A linked GLSL program. Needs a current GL context for its whole life.
class GlProgram {
public:
    /// Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    GlProgram(const char* vertexSource, const char* fragmentSource, const std::string& name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    /// -1 when the program has no such uniform (unused ones are optimised away).
    int Uniform(const char* uniformName) const;
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
};

}  // namespace platform
