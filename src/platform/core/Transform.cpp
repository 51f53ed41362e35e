/*
 * Turns local position, rotation and scale into world placement on demand, and keeps the parent
 * and child links that placement depends on. Setters write local values and mark the subtree
 * dirty; world reads go through UpdateWorld, which recomputes from the topmost dirty ancestor down
 * and caches the result. World setters convert into the parent's frame and then use the local
 * setters. SetParent ties the two halves together: it captures world placement, relinks, rewrites
 * the local values if asked, and then tells the scene when the object's activity changed.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"

namespace {
// A divisor within 1e-12 of zero gives 0, so an axis flattened by zero scale maps back to 0
// instead of infinity or NaN.
float SafeDivide(float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; }
Vector3 DivideComponents(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
Vector3 MultiplyComponents(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

// A copy keeps the local placement; parent and children are rebuilt by Instantiate.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// The whole subtree must be marked, because UpdateWorld trusts a clean flag without asking the
// parent: a child left clean would keep returning its old world placement.
void Transform::MarkDirty() {
    hasChanged = true;
    if (worldDirty_) {
        // Children of a dirty transform are dirty already, unless one was re-cached since;
        // walk them anyway: hierarchies are shallow.
    }
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The parent's cache has to be current before its world fields are read directly below.
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = MultiplyComponents(parent_->worldScale_, localScale_);
        // The offset is scaled and then rotated by the parent. With an unrotated parent at x = 10
        // and scale 2, a local x of 3 lands at 10 + 2 * 3 = 16.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * MultiplyComponents(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on each write, so rounding error from repeated Rotate calls doesn't build up in
    // the stored rotation.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * MultiplyComponents(worldScale_, p);
}

// Undoes TransformPoint in reverse order: subtract the position, unrotate, then divide by scale.
// With an unrotated transform at x = 10 and scale 2, world x = 14 gives (14 - 10) / 2 = 2.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    UpdateWorld();
    return DivideComponents(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

// Applies scale and rotation but no position, so it suits offsets rather than points.
Vector3 Transform::TransformVector(const Vector3& v) const {
    UpdateWorld();
    return worldRotation_ * MultiplyComponents(worldScale_, v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    UpdateWorld();
    return DivideComponents(Quaternion::Inverse(worldRotation_) * v, worldScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left and lets SetRotation convert to the parent's frame.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot. Turning 180 degrees about y around x = 1 takes an object
    // at x = 3 to x = -1, since its offset of 2 becomes -2.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (forward.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    VL_ASSERT(index >= 0 && index < childCount(), "child index out of range");
    return children_[static_cast<std::size_t>(index)];
}

// A transform without a parent also reports 0, so the result alone doesn't tell a root from a
// first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, so the index counts positions among the other siblings. Moving A to
    // 1 in [A, B, C] leaves [B, C] and then gives [B, A, C]; SetAsLastSibling passes 3, which
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// SetParent removes each child from this list, which is what ends the loop. World placement is
// kept.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent's assertion
// relies on that to reject self-parenting.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string();
    for (Transform* child : children_) {
        if (child->gameObject()->name != first || child->gameObject()->destroyRequested()) continue;
        if (rest.empty()) return child;
        // A failed search below one match goes on to the next sibling of the same name, so "a/b"
        // finds b under a second "a" when the first has none.
        if (Transform* found = child->Find(rest)) return found;
    }
    return nullptr;
}

// An index outside 0 to childCount() appends. The old parent's list isn't touched, so SetParent
// detaches first.
void Transform::AttachChild(Transform* child, int index) {
    if (index < 0 || index > childCount()) children_.push_back(child);
    else children_.insert(children_.begin() + index, child);
    child->parent_ = this;
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    VL_ASSERT(!newParent || !newParent->IsChildOf(this), "an object cannot become a child of its own child");
    GameObject* object = gameObject();
    // Activity and world placement must be read before relinking, since both are derived through
    // the old parent.
    const bool wasActive = object->activeInHierarchy();
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    if (parent_) parent_->DetachChild(this);
    if (newParent) newParent->AttachChild(this);
    // The cached activity came from the old parent; it is dropped so that the read below sees the
    // new one.
    object->ForgetActiveInHierarchy();

    if (worldPositionStays) {
        if (parent_) {
            // The fields are written directly so the subtree is marked once, at the end, rather
            // than once per setter.
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
            localScale_ = DivideComponents(worldScale, parent_->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    MarkDirty();

    // Scene callbacks come last, so they find the links and placement already settled.
    const bool isActive = object->activeInHierarchy();
    if (Scene* s = object->scene(); s && wasActive != isActive) {
        if (isActive) s->WakeHierarchy(object);
        else s->SleepHierarchy(object);
    }
}
