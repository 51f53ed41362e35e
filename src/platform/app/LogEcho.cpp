#include "platform/app/LogEcho.hpp"

#include <cstdio>
#include <string>

LogEcho::LogEcho(bool plainLines) {
    previous_ = Debug::SetSink([this, plainLines](Debug::Level level, const std::string& text) {
        if (previous_) previous_(level, text);
        else if (level == Debug::Level::Error) std::fprintf(stderr, "error: %s\n", text.c_str());
        else if (plainLines) std::fprintf(stderr, "%s\n", text.c_str());
    });
}

LogEcho::~LogEcho() { Debug::SetSink(std::move(previous_)); }
