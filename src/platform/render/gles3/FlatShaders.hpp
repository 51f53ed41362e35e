#pragma once
#include <array>
#include <memory>

#include "platform/render/gles3/GlesShader.hpp"

struct Matrix4x4;

// The flat programs, one per quad outline (QuadBatch::Shape), sharing a matrix and the glyph
// atlas on texture unit 0.
class FlatShaders {
public:
    static constexpr int kShapes = 5;

    FlatShaders();
    FlatShaders(const FlatShaders&) = delete;
    FlatShaders& operator=(const FlatShaders&) = delete;

    // The solid program is the one every picture needs; without it nothing flat is drawn.
    bool valid() const { return programs_[0]->valid(); }
    void SetMatrix(const Matrix4x4& viewProjection);
    // Makes the program of `shape` current (the solid one where that one did not build).
    void Use(int shape);

private:
    std::array<std::unique_ptr<GlesShader>, kShapes> programs_;
    int current_ = -1;
};
