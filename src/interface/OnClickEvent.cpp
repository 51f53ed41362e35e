/*
 * Runs the event's listeners on a press, then logs it; the inspector gets the listener count.
 */
#include "interface/OnClickEvent.hpp"

#include "platform/core/Inspector.hpp"
#include "platform/services/Debug.hpp"

void OnClickEvent::OnMouseDown() {
    OnClick.Invoke();
    Debug::Log("Onclick Invoked");
}

void OnClickEvent::Inspect(Inspector& in) { in.Field("OnClick", OnClick.GetListenerCount()); }
