/*
 * Passes a press to the event's listeners and shows the inspector their count.
 */
#include "interface/OnImageClick.hpp"

#include "platform/core/Inspector.hpp"

void OnImageClick::OnPointerDown() { onClick.Invoke(); }

void OnImageClick::Inspect(Inspector& in) { in.Field("onClick", onClick.GetListenerCount()); }
