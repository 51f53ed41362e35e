#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's log: plain lines and error lines, nothing else. Lines go to standard error unless a
// sink is installed; tests install a capture to assert on the exact texts.
class Debug {
public:
    enum class Level { Plain, Error };
    struct Line {
        Level level;
        std::string text;
    };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Log(std::string_view text);
    static void LogError(std::string_view text);

    // Replaces the output; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // When false, lines are not written to standard error (the sink, if any, still gets them).
    static void SetEcho(bool echo);

    // Records every line while alive; restores the previous sink when destroyed.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return lines_; }
        bool Contains(std::string_view text) const;
        bool ContainsError(std::string_view text) const;
        int Count(std::string_view text) const;
        void Clear() { lines_.clear(); }

    private:
        std::vector<Line> lines_;
        Sink previous_;
    };
};
