/*
 * Compiles both stages, fixes the attribute locations, links, and keeps just the program, which
 * the destructor deletes. Failure leaves the constructor as an exception, so an object that exists
 * holds a linked program.
 */
#include "app/window/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace lw {

ShaderProgram::ShaderProgram(const GlApi& gl, const char* vertexBody, const char* fragmentBody,
                             std::initializer_list<const char*> attributes)
    : gl_(gl) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vs);
    gl.AttachShader(program_, fs);
    // Locations take effect only at linking, so they are bound first. The first name gets 0, the
    // next 1, and the vertex layout set up by the user of the program must follow the same
    // numbers.
    GLuint location = 0;
    for (const char* name : attributes) gl.BindAttribLocation(program_, location++, name);
    gl.LinkProgram(program_);
    // A shader still attached is only marked for deletion here; GL frees it together with the
    // program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_) gl_.DeleteProgram(program_);
}

GLuint ShaderProgram::Compile(GLenum stage, const char* body) const {
    // The version line must come before any other code, hence the header goes in front of the
    // body. GLSL ES has no default float precision in fragment shaders, so one is stated.
    const std::string header = gl_.es ? "#version 300 es\nprecision mediump float;\nprecision mediump int;\n"
                                      : "#version 330 core\n";
    const std::string source = header + body;
    const char* text = source.c_str();
    const GLuint shader = gl_.CreateShader(stage);
    gl_.ShaderSource(shader, 1, &text, nullptr);
    gl_.CompileShader(shader);
    GLint ok = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl_.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl_.DeleteShader(shader);
        throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace lw
