/*
 * Compiles a vertex and a fragment stage, links them and keeps the program only if every step
 * succeeds. Otherwise the driver's message is logged and program_ stays 0, which valid() reports.
 * The GL context must be current when a program is built, used or destroyed.
 */
#include "platform/render/gles3/GlesShader.hpp"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/services/Debug.hpp"

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero, so 0 or 1 means an empty log. At least one
    // zero byte is allocated, so text.data() is always a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint CompileStage(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Debug::LogError(std::string("Shader \"") + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    ") does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    // GL never gives a shader the name 0, so it can stand for failure.
    return 0;
}
}  // namespace

GlesShader::GlesShader(const char* name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) program_ = program;
        else {
            Debug::LogError(std::string("Shader \"") + name + "\" does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // A linked program no longer needs its stages. While attached they are only marked for
    // deletion, and they go when the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlesShader::~GlesShader() {
    if (program_) glDeleteProgram(program_);
}

// For a program that did not build this binds 0, leaving no program current.
void GlesShader::Use() const { glUseProgram(program_); }

// Asks the driver by name on each call; nothing is cached.
int GlesShader::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }
