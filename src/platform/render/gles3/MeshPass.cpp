#include "platform/render/gles3/MeshPass.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/FrameDraws.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/gles3/GlesShaderSources.hpp"
#include "platform/render/gles3/MotionLookup.hpp"
#include "platform/render/gles3/RenderView.hpp"

MeshPass::MeshPass() : shader_("Lit", GlesShaderSources::kLitVertex, GlesShaderSources::kLitFragment) {
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

void MeshPass::DrawInstances(const GlesMeshCache::Entry& mesh, std::size_t first, std::size_t count) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    const std::size_t extras[3] = {offsetof(Instance, color), offsetof(Instance, surface), offsetof(Instance, surface2)};
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(7 + i);
        glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + extras[i]));
        glVertexAttribDivisor(7 + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::Draw(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, Stats& stats) {
    if (!valid()) return;
    groups_.clear();
    blended_.clear();
    std::unordered_map<const GlesMeshCache::Entry*, std::size_t> groupOf;
    int order = 0;
    for (const MeshRenderer* renderer : frame.meshes) {
        const GlesMeshCache::Entry* mesh = meshes_.Get(renderer->mesh());
        if (!mesh) continue;
        const MotionLookup::Result& motion = motions.For(renderer->gameObject());
        const Matrix4x4 model = motion.matrix * renderer->transform()->localToWorldMatrix();
        const auto material = renderer->sharedMaterial();
        const Color base = material ? material->color() : Color::white();
        Instance instance{};
        std::memcpy(instance.model, model.data(), sizeof(instance.model));
        instance.color[0] = base.r, instance.color[1] = base.g, instance.color[2] = base.b;
        instance.color[3] = base.a * motion.alpha;
        const Vector2 offset = material ? material->mainTextureOffset : Vector2::zero();
        const Vector2 scale = material ? material->mainTextureScale : Vector2::one();
        instance.surface[0] = offset.x, instance.surface[1] = offset.y;
        instance.surface[2] = renderer->highlight ? 1.0f : 0.0f;
        instance.surface[3] = material && !material->mainTexture.empty() ? 1.0f : 0.0f;
        instance.surface2[0] = scale.x, instance.surface2[1] = scale.y;
        instance.surface2[2] = material && material->shader.find("Unlit") != std::string::npos ? 1.0f : 0.0f;
        const int queue = material ? material->renderQueue : 2000;
        if (instance.color[3] < 0.999f || queue >= 3000) {
            const float distance = (model.GetPosition() - view.cameraPosition).sqrMagnitude();
            blended_.push_back({mesh, instance, distance, queue * 1000 + renderer->sortingOrder, order++});
            continue;
        }
        auto [it, fresh] = groupOf.try_emplace(mesh, groups_.size());
        if (fresh) groups_.push_back({mesh, {}});
        groups_[it->second].instances.push_back(instance);
    }
    std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });

    upload_.clear();
    for (const Group& g : groups_) upload_.insert(upload_.end(), g.instances.begin(), g.instances.end());
    for (const Blended& b : blended_) upload_.push_back(b.instance);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    if (bytes > instanceBytes_) {
        instanceBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
    const Vector3 light = view.lightDirection;
    glUniform3f(shader_.Uniform("uLightDirection"), light.x, light.y, light.z);
    const Color lc = view.hasLight ? view.lightColor : Color::black();
    glUniform3f(shader_.Uniform("uLightColor"), lc.r, lc.g, lc.b);
    glUniform3f(shader_.Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(shader_.Uniform("uCameraPosition"), view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform1f(shader_.Uniform("uTime"), view.time);

    std::size_t first = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Group& g : groups_) {
        DrawInstances(*g.mesh, first, g.instances.size());
        ++stats.drawCalls;
        if (g.instances.size() > 1) ++stats.instancedDraws;
        stats.meshesDrawn += static_cast<int>(g.instances.size());
        first += g.instances.size();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Blended& b : blended_) {
        DrawInstances(*b.mesh, first++, 1);
        ++stats.drawCalls;
        ++stats.meshesDrawn;
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}
