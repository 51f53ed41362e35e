/*
 * Integrates velocity into the transform's position, which is the only place the position is
 * stored. OnEnable registers the body with the current Physics2DSystem, whose FixedStep calls
 * Step; OnDisable and the destructor take it out again, so the system holds no dead pointer.
 */
#include "platform/physics2d/Rigidbody2D.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics2d/Physics2DSystem.hpp"

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), gravityScale(other.gravityScale), bodyType(other.bodyType), velocity_(other.velocity_) {}

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->Remove(this);
}

Vector2 Rigidbody2D::position() const { return Vector2(transform()->position()); }

void Rigidbody2D::SetPosition(Vector2 p) {
    const Vector3 now = transform()->position();
    transform()->SetPosition({p.x, p.y, now.z});
}

void Rigidbody2D::Step(float step, Vector2 gravity) {
    if (bodyType == RigidbodyType2D::Static) return;
    // Velocity changes before position: from rest, with gravity -9.81, scale 1 and a step of 0.02,
    // it becomes -0.1962 and the object drops 0.003924.
    if (bodyType == RigidbodyType2D::Dynamic) velocity_ += gravity * gravityScale * step;
    if (velocity_.sqrMagnitude() == 0.0f) return;
    SetPosition(position() + velocity_ * step);
}

void Rigidbody2D::OnEnable() {
    system_ = Physics2DSystem::Find();
    if (system_) system_->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

void Rigidbody2D::Inspect(Inspector& in) {
    in.Field("velocity", velocity_);
    in.Field("gravityScale", gravityScale);
    in.Field("bodyType", bodyType);
}
