/*
 * Places a game object in a tree of parents and children and offers its placement in both local
 * and world terms. The inline helpers for Euler angles, axes and directions go through the
 * rotation getters and setters, so a quaternion is the one stored form of rotation. The world
 * fields are mutable, which lets const members refresh them. The GameObject templates at the end
 * walk this tree, down through children() or up through parent(), to find components.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Matrix4x4.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// Position, rotation and scale, local to the parent; parent and children in order. World values
// are computed through the parents and cached until something above changes.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    bool CanBeDisabled() const override { return false; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    // Only the quaternion is kept, so reading the angles back may give a different triple for the
    // same rotation.
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // The whole rotation is rebuilt from `f` alone, so an earlier roll about the forward axis is
    // not carried over.
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Uses the rotation only: neither position nor scale affects a direction.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    Matrix4x4 localToWorldMatrix() const;
    // Inverts the matrix afresh on each call, so keep the result when converting many points. A
    // world scale of 0 on an axis leaves the matrix without a true inverse.
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    enum class Space { Self, World };
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    // `target` must not be null. Its position is read once, at the call, so later movement of the
    // target is not followed.
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target->position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // Keeps the world placement by default, as the usual engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // This is the live list, not a copy. Attaching, detaching or reordering children while looping
    // over it can invalidate the iterators.
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by path of child names ("Arm/Hand").
    Transform* Find(const std::string& path) const;

    // Set whenever the world placement changes; the physics sync clears it.
    bool hasChanged = true;

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;
    void AttachChild(Transform* child, int index = -1);
    void DetachChild(Transform* child);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{0, 0, 0, 1};
    Vector3 localScale_{1, 1, 1};
    // Null at the top of the tree, which is what ends the upward walk in GetComponentInParent.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // Starts true because the initial values below have not been computed from the local ones.
    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_{1, 1, 1};
};

// Defined here because the bodies call members of Transform, which must be a complete type by
// then.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, not just for itself.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    // Depth first, in sibling order: with children A (which has a child A1) and B, the order is
    // this object, A, A1, B.
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    // Starts at this object itself, so a component here wins over one on an ancestor.
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Unlike the downward search, an inactive object is only skipped and the walk goes on to
        // its parent.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    // Each level returns its own list, which is appended here, so the result has the same
    // depth-first order as GetComponentInChildren.
    for (Transform* child : transform_->children())
        for (T* f : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) found.push_back(f);
    return found;
}
