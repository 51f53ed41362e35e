/*
 * Draws the frame's meshes with as few calls as their state allows. Draw turns each renderer into
 * an instance record, then either joins it to a group sharing mesh, shader variant, cull mode and
 * background flag, or puts it in the blended list. All records go to one GPU buffer in drawing
 * order, and a running index picks each call's slice: background groups, other opaque groups, then
 * blended meshes one by one. The glowing renderers are kept for the halo pass that follows.
 */
#include "platform/render/gles3/MeshPass.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/FrameDraws.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/gles3/GlesShaderSources.hpp"
#include "platform/render/gles3/MotionLookup.hpp"
#include "platform/render/gles3/RenderView.hpp"

namespace {
// Bit 1 switches on the checker texture and bit 2 the highlight, so variant 2 is an untextured,
// highlighted program named Lit2. The version line must open the source, hence the switches follow
// it.
std::unique_ptr<GlesShader> Build(int variant) {
    std::string head = "#version 300 es\n";
    head += std::string("#define TEXTURED ") + ((variant & 1) ? "1\n" : "0\n");
    head += std::string("#define HIGHLIGHT ") + ((variant & 2) ? "1\n" : "0\n");
    const std::string vertex = head + GlesShaderSources::kLitVertex;
    const std::string fragment = head + GlesShaderSources::kLitFragment;
    const std::string name = "Lit" + std::to_string(variant);
    return std::make_unique<GlesShader>(name.c_str(), vertex.c_str(), fragment.c_str());
}

// Normals go by the inverse transpose of the model's turn and stretch: the cross products of its
// columns, flipped for a mirrored model. Their length does not matter, the shader normalises.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    const float* m = model.data();
    const Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
    // These equal the inverse transpose times the determinant, with no division that a zero scale
    // could break. A scale of (2, 1, 1) gives (1,0,0), (0,2,0), (0,0,2), which is (0.5, 1, 1)
    // times 2.
    Vector3 n0 = Vector3::Cross(c1, c2), n1 = Vector3::Cross(c2, c0), n2 = Vector3::Cross(c0, c1);
    if (Vector3::Dot(c0, n0) < 0) n0 = -n0, n1 = -n1, n2 = -n2;
    const Vector3 columns[3] = {n0, n1, n2};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = columns[c][r];
}

// Closed shapes hide their inner side, so the driver may drop the triangles facing away before
// it sets them up; open and hand-made meshes are drawn from both sides. The shapes' outer sides
// turn clockwise on the screen, a mirroring model turns them round.
int CullModeOf(const Mesh& mesh, const Matrix4x4& model) {
    switch (mesh.kind) {
        case PrimitiveType::Box:
        case PrimitiveType::Sphere:
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule: break;
        default: return 0;
    }
    if (Mesh::Primitive(mesh.kind).get() != &mesh) return 0;  // a copy that code may have reshaped
    const float* m = model.data();
    const Vector3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
    // The sign of the determinant tells mirroring: a scale of (-1, 1, 1) gives -1 and so mode 2,
    // while a model flattened to 0 counts as mode 1.
    return Vector3::Dot(c0, Vector3::Cross(c1, c2)) >= 0 ? 1 : 2;
}

// Takes the result of CullModeOf: 0 draws both sides, 1 and 2 drop back faces and differ only in
// which winding counts as the front.
void ApplyCull(int mode) {
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(mode == 1 ? GL_CW : GL_CCW);
}

// Matches the word anywhere in the shader's name, case included.
bool IsUnlit(const Material& material) { return material.shader.find("Unlit") != std::string::npos; }
}  // namespace

MeshPass::MeshPass() {
    for (int v = 0; v < kVariants; ++v) programs_[static_cast<std::size_t>(v)] = Build(v);
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &instanceBuffer_); }

// Uniform values belong to a program, not to the context, so each built variant gets its own copy,
// set while that program is current.
void MeshPass::SetUp(const RenderView& view) {
    const Vector3 light = view.lightDirection;
    // With no light the colour is black, which leaves only the ambient part of the shading.
    const Color lc = view.hasLight ? view.lightColor : Color::black();
    // Brings the sine from -1..1 to 0..1; one beat lasts 2π/6, about 1.05 units of view time.
    const float pulse = 0.5f + 0.5f * std::sin(view.time * 6.0f);
    for (const auto& program : programs_) {
        if (!program->valid()) continue;
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
        glUniform3f(program->Uniform("uLightDirection"), light.x, light.y, light.z);
        glUniform3f(program->Uniform("uLightColor"), lc.r, lc.g, lc.b);
        glUniform3f(program->Uniform("uAmbient"), view.ambient.r, view.ambient.g, view.ambient.b);
        glUniform3f(program->Uniform("uCameraPosition"), view.cameraPosition.x, view.cameraPosition.y,
                    view.cameraPosition.z);
        glUniform1f(program->Uniform("uPulse"), pulse);
    }
    // The loop leaves some program bound and other passes bind theirs, so the remembered variant
    // is dropped and the next Use binds for certain.
    current_ = -1;
}

void MeshPass::Use(int variant) {
    // A variant that failed to build falls back on the plain program.
    if (!programs_[static_cast<std::size_t>(variant)]->valid()) variant = 0;
    // Compared after the fallback, so current_ names the program really bound and two broken
    // variants in a row cause no rebinding.
    if (variant == current_) return;
    programs_[static_cast<std::size_t>(variant)]->Use();
    current_ = variant;
}

// Draws `count` records starting at record `first`. ES 3.0 has no base instance for a draw call,
// so the instance attributes are pointed anew at that offset each time. Locations 3 to 13 must
// match the layout in kLitVertex; 0 to 2 are left to the mesh's own vertex array.
void MeshPass::DrawInstances(const GlesMeshCache::Entry& mesh, std::size_t first, std::size_t count) {
    glBindVertexArray(mesh.vao);
    // Has to precede the pointer calls: each one records the array buffer bound at that moment
    // into the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    const std::size_t extras[3] = {offsetof(Instance, color), offsetof(Instance, surface),
                                   offsetof(Instance, surface2)};
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(7 + i);
        glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + extras[i]));
        glVertexAttribDivisor(7 + i, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(10 + column);
        glVertexAttribPointer(10 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(Instance, normal) +
                                                            column * 3 * sizeof(float)));
        glVertexAttribDivisor(10 + column, 1);
    }
    glEnableVertexAttribArray(13);
    glVertexAttribPointer(13, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
    glVertexAttribDivisor(13, 1);
    // The null pointer is offset 0 in the index buffer, which the bound vertex array remembers.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void MeshPass::Draw(const FrameDraws& frame, const RenderView& view, MotionLookup& motions, Stats& stats) {
    if (!valid()) return;
    groups_.clear();
    blended_.clear();
    glowing_.clear();
    // One map per combination of variant, cull mode and background flag: variant 1, cull 2, not
    // background lands in (1 * 3 + 2) * 2 + 0 = 10. The keys are cache entries, whose addresses
    // hold while further meshes join the cache's unordered_map.
    std::unordered_map<const GlesMeshCache::Entry*, std::size_t> groupOf[kVariants * 3 * 2];
    for (const MeshRenderer* renderer : frame.meshes) {
        const GlesMeshCache::Entry* mesh = meshes_.Get(renderer->mesh());
        if (!mesh) continue;
        const MotionLookup::Result& motion = motions.For(renderer->gameObject());
        // The motion stands on the left, so it acts in world space after the object's own
        // transform.
        const Matrix4x4 model = motion.matrix * renderer->transform()->localToWorldMatrix();
        const auto material = renderer->sharedMaterial();
        const Color base = material ? material->color() : Color::white();
        Instance instance{};
        std::memcpy(instance.model, model.data(), sizeof(instance.model));
        NormalMatrix(model, instance.normal);
        instance.color[0] = base.r, instance.color[1] = base.g, instance.color[2] = base.b;
        instance.color[3] = base.a * motion.alpha;
        const Vector2 offset = material ? material->mainTextureOffset : Vector2::zero();
        const Vector2 scale = material ? material->mainTextureScale : Vector2::one();
        instance.surface[0] = offset.x, instance.surface[1] = offset.y;
        instance.surface[2] = renderer->highlight ? 1.0f : 0.0f;
        instance.surface[3] = material && IsUnlit(*material) ? 1.0f : 0.0f;
        instance.surface2[0] = scale.x, instance.surface2[1] = scale.y;
        if (material && material->glows()) {
            const Color e = material->emission();
            instance.emission[0] = e.r, instance.emission[1] = e.g, instance.emission[2] = e.b;
            // Noted before the split below, so see-through glowing meshes are listed as well.
            glowing_.push_back(renderer);
        }
        const int variant = (material && !material->mainTexture.empty() ? kTextured : 0) |
                            (renderer->highlight ? kHighlighted : 0);
        const int queue = material ? material->renderQueue : 2000;
        // Either a visible transparency, motion fading included, or a queue from 3000 up sends the
        // mesh to the sorted list.
        if (instance.color[3] < 0.999f || queue >= 3000) {
            const float distance = (model.GetPosition() - view.cameraPosition).sqrMagnitude();
            // Folds queue and sorting order into one key: queue 3000 with order 5 gives 3000005.
            // Queues stay apart as long as the orders in use span less than 1000.
            blended_.push_back({mesh, variant, instance, distance, queue * 1000 + renderer->sortingOrder});
            continue;
        }
        const int cull = CullModeOf(*renderer->mesh(), model);
        const bool background = queue < 2000;
        // A new key stores the index the group is about to take; a known one returns its old
        // index. An index stays right when groups_ grows, where a pointer would not.
        auto [it, fresh] = groupOf[(variant * 3 + cull) * 2 + (background ? 1 : 0)].try_emplace(mesh, groups_.size());
        if (fresh) groups_.push_back({mesh, variant, cull, background, {}});
        groups_[it->second].instances.push_back(instance);
    }
    // Lower keys go first and, within a key, far before near, as blending needs. Stability keeps
    // ties in frame order, so they do not swap by themselves between frames.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });

    // Background groups move to the front. This makes the indices in groupOf stale, so it has to
    // wait until every instance has found its group.
    std::stable_partition(groups_.begin(), groups_.end(), [](const Group& g) { return g.background; });
    upload_.clear();
    // The records must lie in exactly the order of the draws below, because `first` simply walks
    // through them.
    for (const Group& g : groups_) upload_.insert(upload_.end(), g.instances.begin(), g.instances.end());
    for (const Blended& b : blended_) upload_.push_back(b.instance);
    if (upload_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    if (bytes > instanceBytes_) {
        // Doubling leaves room to grow: 100 records allocate space for 200, and the buffer is not
        // allocated again until a frame needs more. The old contents may go, as each frame writes
        // its records anew.
        instanceBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    SetUp(view);
    std::size_t first = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Matches no mode, so the first group sets its cull state whatever an earlier pass left
    // behind.
    int cull = -1;
    for (const Group& g : groups_) {
        Use(g.variant);
        if (g.cull != cull) ApplyCull(cull = g.cull);
        // Background meshes leave no depth, so whatever is drawn later covers them however near
        // they are.
        glDepthMask(g.background ? GL_FALSE : GL_TRUE);
        DrawInstances(*g.mesh, first, g.instances.size());
        ++stats.drawCalls;
        if (g.instances.size() > 1) ++stats.instancedDraws;
        stats.meshesDrawn += static_cast<int>(g.instances.size());
        first += g.instances.size();
    }
    // See-through shapes show their far side through the near one.
    ApplyCull(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes a see-through mesh cannot reject another one drawn after it.
    glDepthMask(GL_FALSE);
    for (const Blended& b : blended_) {
        Use(b.variant);
        // One call each, even for equal meshes, since grouping them would break the far-to-near
        // order.
        DrawInstances(*b.mesh, first++, 1);
        ++stats.drawCalls;
        ++stats.meshesDrawn;
    }
    glDepthMask(GL_TRUE);
    // Unbound so that later buffer and attribute calls cannot alter the last mesh's vertex array.
    glBindVertexArray(0);
}
