#pragma once
#include <memory>

#include "platform/services/Debug.hpp"

// While alive, the game's log reaches the terminal as a player wants it: error lines always,
// the plain lines (what started, what was saved) only when asked with --log. A sink installed
// before (a test's capture) still gets every line and nothing is echoed beside it; a script's
// JSON lines keep every line too, since the driver's sink sits on top of this one.
class LogEcho {
public:
    explicit LogEcho(bool plainLines);
    ~LogEcho();
    LogEcho(const LogEcho&) = delete;
    LogEcho& operator=(const LogEcho&) = delete;

private:
    std::shared_ptr<Debug::Sink> previous_;  // the sink before, shared with the one installed
};
