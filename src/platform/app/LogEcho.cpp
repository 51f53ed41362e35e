#include "platform/app/LogEcho.hpp"

#include <cstdio>
#include <memory>
#include <string>

LogEcho::LogEcho(bool plainLines) {
    // The sink owns what it needs: in the browser the frame of VoltlaneMain is unwound without
    // destructors while the page plays on, and the sink must not point into it.
    auto before = std::make_shared<Debug::Sink>();
    *before = Debug::SetSink([before, plainLines](Debug::Level level, const std::string& text) {
        if (*before) (*before)(level, text);
        else if (level == Debug::Level::Error) std::fprintf(stderr, "error: %s\n", text.c_str());
        else if (plainLines) std::fprintf(stderr, "%s\n", text.c_str());
    });
    previous_ = before;
}

LogEcho::~LogEcho() { Debug::SetSink(*previous_); }
