/*
 * Hands its object to a delayed destroy in Start, so it needs no tick.
 */
#include "content/feedback/TimedRemoval.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"

void TimedRemoval::Start() { Object::Destroy(gameObject(), lifetime); }

void TimedRemoval::Inspect(Inspector& in) { in.Field("lifetime", lifetime); }
