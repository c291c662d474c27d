#pragma once
#include <string>

#include "app/window/GlApi.h"

namespace lw {

// A linked GLSL program made from a vertex and a fragment shader body. The bodies are written in
// the common subset of GLSL 3.30 and GLSL ES 3.00; the header ("#version 330 core", or "#version
// 300 es" with default precisions) is put in front to suit the context. Throws std::runtime_error
// with the compiler's log when a stage does not compile or the program does not link. Attribute
// locations are bound by name in the order given. Owned by the renderer that uses it.
class ShaderProgram {
public:
    ShaderProgram(const GlApi& gl, const char* vertexBody, const char* fragmentBody,
                  std::initializer_list<const char*> attributes);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { gl_.UseProgram(program_); }
    GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, const char* body) const;

    const GlApi& gl_;
    GLuint program_ = 0;
};

}  // namespace lw
