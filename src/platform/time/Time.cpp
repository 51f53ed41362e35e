/*
 * Keeps the pointer to the current clock, with a file-local clock as fallback.
 */
#include "platform/time/Time.hpp"

namespace {
Time fallbackTime;
// Not owned: whoever sets it must clear or replace it before that clock is destroyed.
Time* currentTime = nullptr;
}  // namespace

Time& Time::Now() { return currentTime ? *currentTime : fallbackTime; }
void Time::SetCurrent(Time* time) { currentTime = time; }
