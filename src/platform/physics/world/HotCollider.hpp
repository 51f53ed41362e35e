#pragma once
#include <cstdint>

#include "platform/math/Vector3.hpp"

// Beside each collider, what the trigger sweep reads of it, packed so that reading stays in
// cache: its bounds as centre and half size (an aligned box's own extents), its serial and body.
struct HotCollider {
    Vector3 center, extents;
    std::uint32_t serial = 0;
    int body = -1;
    bool alignedBox = false;
    bool trigger = false;
    bool attached = false;
    bool grouped = false;  // one of a kinematic body's group: the sweep takes the group's box
};
