/*
 * Start settles what to follow, and LateUpdate then smooths the position one enabled axis at a
 * time. If neither the field nor the tag yields an object, the error is logged once and LateUpdate
 * does nothing until FollowingObject is set.
 */
#include "kit/motion/FollowScript.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Time.hpp"

void FollowScript::Start() {
    // An object set beforehand wins over the tag search.
    if (FollowingObject) return;
    GameObject* tagged = GameObject::FindWithTag(objTag);
    // The child count is checked first because GetChild(0) needs a child to exist.
    if (tagged && tagged->transform()->childCount() > 0) {
        FollowingObject = tagged->transform()->GetChild(0)->gameObject();
    } else {
        Debug::LogError("FollowScript on " + gameObject()->GetName() +
                        " has nothing to follow: no child of an object tagged " + objTag);
    }
}

void FollowScript::LateUpdate() {
    if (!FollowingObject) return;
    const Vector3 followed = FollowingObject->transform()->position();
    // Both arrays are in x, y, z order to match the vector index used in the loop.
    const bool follows[3] = {XAxis, YAxis, ZAxis};
    const float offsets[3] = {XOffset, YOffset, ZOffset};
    for (int axis = 0; axis < 3; ++axis) {
        if (!follows[axis]) continue;
        // Read again for each axis, so the later axes build on what the earlier ones have just
        // written.
        const Vector3 current = transform()->position();
        Vector3 target = current;
        // The target differs from the current position on this axis alone.
        target[axis] = followed[axis] + offsets[axis];
        transform()->SetPosition(
            Vector3::SmoothDamp(current, target, velocity, dampening, Mathf::Infinity, Time::deltaTime()));
    }
}

void FollowScript::Inspect(Inspector& in) {
    in.Field("XAxis", XAxis);
    in.Field("YAxis", YAxis);
    in.Field("ZAxis", ZAxis);
    in.Field("FollowingObject", FollowingObject);
    in.Field("objTag", objTag);
    in.Field("XOffset", XOffset);
    in.Field("YOffset", YOffset);
    in.Field("ZOffset", ZOffset);
    in.Field("dampening", dampening);
}
