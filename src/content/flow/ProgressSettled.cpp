/*
 * Says yes from the second call if the kit is ready, from the sixtieth regardless.
 */
#include "content/flow/ProgressSettled.hpp"

#include "platform/services/PublisherKit.hpp"

bool ProgressSettled::Tick() {
    ++ticks_;
    return (ticks_ >= 2 && PublisherKit::IsReady()) || ticks_ >= kPatienceTicks;
}
