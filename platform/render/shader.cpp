/*
 * Turns GLSL sources without a #version line into a linked program for desktop GL or GLES. Build
 * sends both stages through Compile, which puts ShaderPrefix and the defines in front of each
 * body, then links them; only a successful link replaces program_. Use and Uniform work on that
 * handle, so Build has to succeed before them.
 */
#include "platform/render/shader.h"

#include "platform/render/gl_api.h"

namespace rm {

std::string ShaderPrefix(bool gles) {
    if (gles)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp sampler2DArray;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {

unsigned Compile(unsigned kind, std::string_view body, bool gles, std::string_view defines, std::string& log) {
    // The order matters: GLSL accepts only comments and white space before #version, and the
    // defines must come before the #ifdef lines that test them.
    const std::string source = ShaderPrefix(gles) + std::string(defines) + std::string(body);
    const unsigned s = gl::CreateShader(kind);
    const char* text = source.c_str();
    gl::ShaderSource(s, 1, &text, nullptr);
    gl::CompileShader(s);
    int ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        gl::GetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(buf);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vs, std::string_view fs, bool gles,
                          std::string& error, std::string_view defines) {
    std::string log;
    const unsigned v = Compile(GL_VERTEX_SHADER, vs, gles, defines, log);
    // Skipped when the vertex stage failed, so log keeps that stage's message.
    const unsigned f = v ? Compile(GL_FRAGMENT_SHADER, fs, gles, defines, log) : 0;
    if (!v || !f) {
        if (v) gl::DeleteShader(v);
        error = std::string(name) + " " + log;
        return false;
    }
    const unsigned p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    // An attached shader is only flagged for deletion here and goes away with the program.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    int ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        gl::GetProgramInfoLog(p, sizeof buf, nullptr, buf);
        error = std::string(name) + " link: " + buf;
        gl::DeleteProgram(p);
        return false;
    }
    // The old program lives until the new one has linked, so a failed rebuild changes nothing.
    // After a successful one, uniform locations must be fetched again.
    if (program_) gl::DeleteProgram(program_);
    program_ = p;
    return true;
}

int ShaderProgram::Uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

void ShaderProgram::Use() const { gl::UseProgram(program_); }

}  // namespace rm
