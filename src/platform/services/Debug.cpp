/*
 * Routes each log line to one process-wide sink or, without a sink and with echo on, to standard
 * error. Capture builds on SetSink: it installs a sink that stores lines and puts the previous one
 * back when destroyed, so nested captures must end in reverse order.
 */
#include "platform/services/Debug.hpp"

#include <cstdio>

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
void Emit(Debug::Level level, std::string_view text) {
    // Sinks take a std::string, and "%s" needs the terminating null that a string_view need not
    // have.
    std::string line(text);
    if (CurrentSink()) CurrentSink()(level, line);
    else if (Echo()) std::fprintf(stderr, "%s%s\n", level == Debug::Level::Error ? "error: " : "", line.c_str());
}
}  // namespace

void Debug::Log(std::string_view text) { Emit(Level::Plain, text); }
void Debug::LogError(std::string_view text) { Emit(Level::Error, text); }

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::SetEcho(bool echo) { Echo() = echo; }

Debug::Capture::Capture() {
    previous_ = SetSink([this](Level level, const std::string& text) { lines_.push_back({level, text}); });
}

Debug::Capture::~Capture() { SetSink(std::move(previous_)); }

bool Debug::Capture::Contains(std::string_view text) const { return Count(text) > 0; }

bool Debug::Capture::ContainsError(std::string_view text) const {
    for (const Line& line : lines_)
        if (line.level == Level::Error && line.text == text) return true;
    return false;
}

// Compares whole lines: "abc" does not count a line "abcd".
int Debug::Capture::Count(std::string_view text) const {
    int count = 0;
    for (const Line& line : lines_)
        if (line.text == text) ++count;
    return count;
}
