#include "interface/ApplicationCommands.hpp"

#include "platform/core/Inspector.hpp"

void ApplicationCommands::FireEvent() { todoEvent.Invoke(); }

void ApplicationCommands::Inspect(Inspector& in) { in.Field("todoEvent", todoEvent.GetListenerCount()); }
