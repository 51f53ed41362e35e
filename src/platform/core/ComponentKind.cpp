/*
 * Numbers component kinds from 0 in construction order; the number picks a kind's bit in the
 * per-class masks.
 */
#include "platform/core/ComponentKind.hpp"

#include "platform/services/Assert.hpp"

namespace {
int& KindCount() {
    static int count = 0;
    return count;
}
}  // namespace

ComponentKind::ComponentKind(Test test, bool perClass) : test_(test), perClass_(perClass), index_(KindCount()++) {
    VL_ASSERT(index_ < kMaxKinds, "too many component kinds for the per-class masks");
}
