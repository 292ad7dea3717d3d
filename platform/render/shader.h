#pragma once
// A linked GLSL program. Sources are written once in the common subset of
// GLSL 3.30 and GLSL ES 3.00; only the #version line and precisions differ.
#include <string>
#include <string_view>

namespace rm {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's message, prefixed by the program's name.
    // `defines` goes after the #version line of both stages.
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
               std::string& error, std::string_view defines = {});
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned program_ = 0;
};

// The first line(s) a source needs for the context in use.
std::string ShaderPrefix(bool gles);

}  // namespace rm
