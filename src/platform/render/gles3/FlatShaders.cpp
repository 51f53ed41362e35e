/*
 * Builds one program per quad shape from the same two sources and switches between them. Each
 * program has its own matrix uniform, so SetMatrix fills them all and has to run before drawing
 * with a new view. current_ spares repeated binds of the same shape.
 */
#include "platform/render/gles3/FlatShaders.hpp"

#include <GLES3/gl3.h>

#include <string>

#include "platform/math/Matrix4x4.hpp"
#include "platform/render/gles3/GlesShaderSources.hpp"

FlatShaders::FlatShaders() {
    for (int shape = 0; shape < kShapes; ++shape) {
        // GLSL ES wants the version directive first, so the define follows it and the shared
        // source comes last.
        const std::string head = "#version 300 es\n#define SHAPE " + std::to_string(shape) + "\n";
        const std::string vertex = head + GlesShaderSources::kFlatVertex;
        const std::string fragment = head + GlesShaderSources::kFlatFragment;
        const std::string name = "Flat" + std::to_string(shape);
        auto& program = programs_[static_cast<std::size_t>(shape)];
        program = std::make_unique<GlesShader>(name.c_str(), vertex.c_str(), fragment.c_str());
        if (program->valid()) {
            program->Use();
            glUniform1i(program->Uniform("uGlyphs"), 0);
        }
    }
}

void FlatShaders::SetMatrix(const Matrix4x4& viewProjection) {
    for (const auto& program : programs_) {
        if (!program->valid()) continue;
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    }
    // The loop has bound other programs, so the next Use must bind again even for the same shape.
    current_ = -1;
}

void FlatShaders::Use(int shape) {
    // Shape 0 is the fallback and is not checked itself, so callers ask valid() first.
    if (shape < 0 || shape >= kShapes || !programs_[static_cast<std::size_t>(shape)]->valid()) shape = 0;
    if (shape == current_) return;
    programs_[static_cast<std::size_t>(shape)]->Use();
    current_ = shape;
}
