#pragma once
#include <string>

// One linked GLSL ES 3.00 program. A program that fails to build logs why and stays unusable
// (valid() is false), so a broken shader costs the picture, never the game.
class GlesShader {
public:
    GlesShader() = default;
    GlesShader(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlesShader();
    GlesShader(const GlesShader&) = delete;
    GlesShader& operator=(const GlesShader&) = delete;

    bool valid() const { return program_ != 0; }
    unsigned program() const { return program_; }
    void Use() const;
    // -1 for a uniform the compiler dropped; setting -1 is a no-op in GL.
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};
