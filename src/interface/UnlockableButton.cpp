/*
 * Exposes the button's unlock kind to the inspector as "type".
 */
#include "interface/UnlockableButton.hpp"

#include "platform/core/Inspector.hpp"

void UnlockableButton::Inspect(Inspector& in) { in.Field("type", type); }
