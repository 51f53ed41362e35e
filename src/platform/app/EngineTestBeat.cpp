/*
 * Turns its object by speed times frame time, so the rate doesn't depend on the frame rate, while
 * a coroutine begun in Start counts beats beside it.
 */
#include "platform/app/EngineTestBeat.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/time/Time.hpp"

void EngineTestBeat::Start() { StartCoroutine(Beat()); }

void EngineTestBeat::Update() { transform()->Rotate(Vector3{0, spinSpeed * Time::deltaTime(), 0}); }

void EngineTestBeat::Inspect(Inspector& in) {
    in.Field("interval", interval);
    in.Field("spinSpeed", spinSpeed);
    in.Field("beats", beats);
}

Routine EngineTestBeat::Beat() {
    for (;;) {
        // The wait comes before the count, so beats stays 0 until the first interval has passed;
        // interval is read again on every pass.
        co_await WaitForSeconds(interval);
        ++beats;
    }
}
