/*
 * Tallies frames and remembers the last frame's drawable counts, which each Draw overwrites; only
 * framesDrawn_ accumulates.
 */
#include "platform/render/NullRenderBackend.hpp"

void NullRenderBackend::Draw(const FrameDraws& frame) {
    ++framesDrawn_;
    lastMeshes_ = frame.meshes.size();
    lastSprites_ = frame.sprites.size();
    lastLines_ = frame.lines.size();
    lastTexts_ = frame.texts.size();
    lastParticles_ = frame.particles.size();
    lastHadLight_ = frame.light != nullptr;
}
