/*
 * Reads a script line by line, runs each step against the engine and reports it as a line of JSON.
 * RunScript reads and limits the text, RunStep cuts a line into words, and RunVerb carries the
 * step out and fills its result, moving the game on through RunFrames. A failing step reports
 * itself through Fail and ends the script; a quit or a requested stop ends it without an error.
 * While the driver lives, the game's log messages go to the same output, between the step results.
 */
#include "platform/app/AutomationDriver.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <istream>
#include <ostream>

#include "platform/app/ObjectSelector.hpp"
#include "platform/app/SceneDump.hpp"
#include "platform/app/ScreenFootprint.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/math/MathJson.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/NumberParser.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/UISystem.hpp"

namespace {
// The same step for each frame, however long the frame really took. FramesFor and the limit
// message of `seconds` count 60 frames to the second and must change with it.
constexpr float kFrameStep = 1.0f / 60.0f;
// The moves between press and release when a drag step gives no count.
constexpr int kDefaultDragFrames = 10;
// Far past any script a person writes (the longest we ship is a few hundred bytes), and small
// enough that a device or a runaway file is refused before it fills the memory.
constexpr std::size_t kMaxLineLength = 4096;
// 1,048,576 bytes, with a newline counted for each line.
constexpr std::size_t kMaxScriptBytes = 1 << 20;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// `end` lets a step take the rest of its line unsplit: `expect` reads its value from there, spaces
// included.
struct Token {
    std::string text;
    std::size_t end = 0;  // where the token ends in the line
};

// A '#' at the start of a word begins a comment; inside a word ("@Kiv_Part#2") it does not.
std::string StripComment(const std::string& line) {
    // Quotes do not shield a '#': in the value "lane #2" everything from the '#' on is dropped,
    // while "lane#2" stays whole.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Blank text gives an empty string. The '\r' in the set takes off what a Windows line ending
// leaves behind, since ReadLine splits at '\n' alone.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Runs of blanks count as one separator: "tap  10 20" gives "tap" ending at 3, "10" at 7 and "20"
// at 10.
std::vector<Token> Split(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Blanks at the end of the line leave an empty word here, which is not a token.
        if (i > start) tokens.push_back({line.substr(start, i - start), i});
    }
    return tokens;
}

// Numbers match within 1e-4, or a millionth of the value where a float's own rounding is
// larger than that (above 100); everything else exactly.
bool Matches(const Json& actual, const Json& expected) {
    // Whole and fractional numbers compare alike, as doubles. Expecting 50 allows a difference of
    // 0.0001, expecting 2000000 allows one of 2.
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        return std::fabs(a - e) <= std::max(1e-4, 1e-6 * std::fabs(e));
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!Matches(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object() && expected.is_object()) {
        // Equal sizes and every expected key being present make the two key sets the same, so an
        // extra field in the actual value is a mismatch too.
        if (actual.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!actual.contains(it.key()) || !Matches(actual[it.key()], it.value())) return false;
        return true;
    }
    // Strings, booleans and null end up here, and so do values of different kinds, such as the
    // number 3 against the string "3".
    return actual == expected;
}

// " (it holds the invisible character U+00A0)" for a word with a byte a person cannot see or
// type by mistake in a verb; empty for plain text.
std::string InvisibleCharacterNote(const std::string& word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte >= 0x20 && byte < 0x7F) continue;
        unsigned code = byte;
        // The lead byte of a UTF-8 sequence tells how many bytes follow and keeps fewer bits of
        // its own the longer the sequence is. For C2 A0, `more` is 1 and the lead gives C2 & 1F =
        // 2; the next byte adds its low six bits, (2 << 6) | 20 = A0, printed as U+00A0.
        int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
        if (more) code = byte & (0x3F >> more);
        // A sequence cut off by the end of the word stops early and shows what was decoded so far.
        for (; more > 0 && i + 1 < word.size(); --more) code = (code << 6) | (word[++i] & 0x3F);
        // At most 21 bits are decoded, which is six hex digits, so the text fits.
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", code);
        return std::string(" (it holds the invisible character ") + text + ")";
    }
    return {};
}

// End means nothing was left to read; a last line without a newline still comes back as Line.
// Broken is a read error, kept apart so that a half-read script is not taken for a finished one.
enum class LineRead { Line, End, TooLong, Broken };

// One line of at most kMaxLineLength characters, without reading further into a longer one.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    for (char c; in.get(c);) {
        if (c == '\n') return LineRead::Line;
        // Tested before adding, so a line of exactly 4096 characters passes and one more character
        // refuses it.
        if (line.size() == kMaxLineLength) return LineRead::TooLong;
        line += c;
    }
    // Reaching the end of the input also makes `get` fail; only `bad()` tells a real read error
    // from it.
    if (in.bad()) return LineRead::Broken;
    return line.empty() ? LineRead::End : LineRead::Line;
}

// Rounds to the nearest frame: 0.5 seconds gives 30, 0.01 gives 0.6 and so 1, 0.005 gives 0.3 and
// so none.
long long FramesFor(double seconds) { return std::llround(seconds * 60.0); }
}  // namespace

// One step on its way through RunStep and RunVerb. RunStep leaves blank lines before RunVerb is
// reached, so there is at least the verb; `args()` relies on that, as its unsigned subtraction
// would wrap around on an empty list.
struct AutomationDriver::StepContext {
    int line = 0;
    std::string text;           // the step as written, without its comment
    std::vector<Token> tokens;  // tokens[0] is the verb
    Json result = Json::object();

    // Counts from the first word after the verb: in "press 10 20", arg(0) is "10". The index is
    // not checked, so a branch has to test the number of words before it reads one.
    const std::string& arg(std::size_t i) const { return tokens[i + 1].text; }
    std::size_t args() const { return tokens.size() - 1; }
};

// Without a stream of its own for errors, the driver reports them on standard error.
AutomationDriver::AutomationDriver(Engine& engine, std::ostream& out) : AutomationDriver(engine, out, std::cerr) {}

// Takes over the debug sink until the destructor puts the previous one back. The streams are used
// for as long as the driver lives, so they must outlive it.
AutomationDriver::AutomationDriver(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
    // A test's capture that was installed first still sees every line.
    previousSink_ = Debug::SetSink([this](Debug::Level level, const std::string& text) {
        Json line = Json::object();
        line[level == Debug::Level::Error ? "error" : "log"] = text;
        Write(line);
        if (previousSink_) previousSink_(level, text);
    });
}

// The installed sink refers to this object and has to go with it. Since each driver restores the
// sink it found, nested drivers must be destroyed in the reverse order of their creation.
AutomationDriver::~AutomationDriver() { Debug::SetSink(std::move(previousSink_)); }

void AutomationDriver::Write(const Json& line) {
    // Bytes that are not valid UTF-8 become the replacement character; by default `dump` would
    // throw on them, and a log text or a script line can hold such bytes. The indent of −1 keeps
    // each object on one line.
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushed line by line, so a program reading the output sees a result before it sends the next
    // step.
    out_.flush();
}

// Returns 0 at the end of the script or after a quit or a stop, 1 when a step fails, and
// kScriptUnreadable when the text itself is refused. Lines run as they are read, so the steps
// before a refused line have already taken effect.
int AutomationDriver::RunScript(std::istream& script) {
    std::string line;
    int number = 0;
    std::size_t bytes = 0;
    while (!quitSent_ && !stopped_) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) break;
        // Blank and comment lines count too, so the number is the one an editor shows.
        ++number;
        // Goes to the error stream alone: the refused line never became a step, so no JSON line is
        // written for it.
        auto refuse = [&](const std::string& why) {
            lastError_ = why;
            err_ << "voltlane: script " << why << '\n';
            err_.flush();
            return kScriptUnreadable;
        };
        // `number` already counts the line that broke off, so the last one read whole is the one
        // before.
        if (read == LineRead::Broken) return refuse("cannot be read past line " + std::to_string(number - 1));
        if (read == LineRead::TooLong)
            return refuse("line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineLength) +
                          " characters");
        // The added 1 is the newline ReadLine took off.
        bytes += line.size() + 1;
        if (bytes > kMaxScriptBytes)
            return refuse("is longer than " + std::to_string(kMaxScriptBytes) + " bytes at line " +
                          std::to_string(number));
        // An editor's byte-order mark is not part of the first step.
        if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
        // Asked after the read, which may have waited long for input, so that a stop made in the
        // meantime keeps the new line from running.
        if (stopRequested && stopRequested()) {
            stopped_ = true;
            break;
        }
        if (!RunStep(line, number)) return 1;
    }
    return 0;
}

// Returns false only when the step failed. A blank or comment line is a success that writes
// nothing and is not counted.
bool AutomationDriver::RunStep(const std::string& line, int lineNumber) {
    StepContext step;
    step.line = lineNumber;
    step.text = Trim(StripComment(line));
    step.tokens = Split(step.text);
    if (step.tokens.empty()) return true;
    // RunScript stops reading after a quit by itself; this refuses a step handed in directly.
    if (quitSent_) return Fail(step, "the app has quit; no step can follow \"quit\"");
    stepFramesRun_ = 0;
    // The step has already written its error line through Fail, so nothing is added here.
    if (!RunVerb(step)) return false;
    ++stepsRun_;
    Json out = Json::object();
    out["step"] = lineNumber;
    out["do"] = step.text;
    out["frame"] = engine_.time().frame();
    // A result field called "step", "do" or "frame" would overwrite the common one, so verbs must
    // use other names.
    for (auto it = step.result.begin(); it != step.result.end(); ++it) out[it.key()] = it.value();
    // A step cut short by a stop is not a failure: it is reported with the frames it got through,
    // and RunScript then returns 0.
    if (stopped_) out["stopped"] = "after " + std::to_string(stepFramesRun_) + " of the step's frames";
    Write(out);
    return true;
}

// Returns false only when a stop cut the run short. The stop is asked for before each frame, so
// even a very long step ends within one frame of the request.
bool AutomationDriver::RunFrames(long long count) {
    for (long long i = 0; i < count; ++i) {
        if (stopRequested && stopRequested()) {
            stopped_ = true;
            return false;
        }
        engine_.Frame(kFrameStep);
        ++stepFramesRun_;
    }
    return true;
}

// Returns false in every case, so that a branch can end with `return Fail(...)`. The message goes
// out twice, as JSON for the program reading the results and as plain text on the error stream,
// and stays in `lastError_`.
bool AutomationDriver::Fail(StepContext& step, const std::string& why) {
    lastError_ = "line " + std::to_string(step.line) + ": " + why;
    Json out = Json::object();
    out["step"] = step.line;
    out["do"] = step.text;
    out["frame"] = engine_.time().frame();
    out["error"] = lastError_;
    Write(out);
    err_ << "voltlane: script " << lastError_ << '\n';
    err_.flush();
    return false;
}

// A stop in the middle still releases the pointer, so the quit that follows sees no held press.
bool AutomationDriver::Tap(Vector2 at) {
    engine_.input().PressPointer(at);
    // The pointer stays down for a whole frame and another frame follows the release, so the game
    // gets a frame to read each of the two.
    const bool pressed = RunFrames(1);
    engine_.input().ReleasePointer(at);
    return pressed && RunFrames(1);
}

// Takes `frames` + 2 frames in all: one for the press, one per move and one after the release. The
// default of 10 moves makes 12.
bool AutomationDriver::Drag(Vector2 from, Vector2 to, long long frames) {
    engine_.input().PressPointer(from);
    bool going = RunFrames(1);
    for (long long i = 1; going && i <= frames; ++i) {
        // From x = 100 to x = 200 in 10 moves, the first gives t = 0.1 and x = 110, and the last
        // gives t = 1, so the pointer has arrived before it is released. The division is done in
        // double because a float cannot hold every large frame count exactly.
        const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(frames));
        engine_.input().MovePointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        going = RunFrames(1);
    }
    // Runs after a stop as well, so a drag broken off halfway leaves no press behind.
    engine_.input().ReleasePointer(to);
    return going && RunFrames(1);
}

// The point is where the object's transform is, not the middle of what it draws. On failure it
// returns nothing and writes the reason to `error`, which must not be null.
std::optional<Vector2> AutomationDriver::ScreenPointOf(GameObject& object, std::string* error) const {
    Camera* camera = Camera::main();
    if (!camera) {
        *error = "no main camera to see \"" + object.Path() + "\" through";
        return std::nullopt;
    }
    const std::optional<Vector2> pixel = camera->WorldToScreenPixelInFront(object.transform()->position());
    if (!pixel) *error = "\"" + object.Path() + "\" is behind the main camera";
    return pixel;
}

// The helpers below report their own failure through Fail, so a branch only has to return false
// after one. Each branch checks its words before it touches the engine, so a wrongly written step
// fails without having changed the game.
bool AutomationDriver::RunVerb(StepContext& step) {
    const std::string& verb = step.tokens[0].text;
    auto wantArgs = [&](std::size_t min, std::size_t max, const char* form) {
        if (step.args() >= min && step.args() <= max) return true;
        Fail(step, "\"" + verb + "\" is written \"" + form + "\"");
        return false;
    };
    auto number = [&](std::size_t i, float& out) {
        if (const std::optional<float> value = NumberParser::Parse<float>(step.arg(i))) {
            out = *value;
            return true;
        }
        Fail(step, "\"" + step.arg(i) + "\" is not a number");
        return false;
    };
    // Accepts `min` up to kMaxStepFrames. Drags pass 1 as the minimum, so they have at least one
    // move; `frames` and `load-scene` pass 0.
    auto count = [&](std::size_t i, long long& out, long long min) {
        const std::optional<long long> value = NumberParser::Parse<long long>(step.arg(i));
        if (!value || *value < min) {
            Fail(step, "\"" + step.arg(i) + "\" is not a whole number of at least " + std::to_string(min));
            return false;
        }
        if (*value > kMaxStepFrames) {
            Fail(step, "\"" + step.arg(i) + "\" is too many frames (at most " + std::to_string(kMaxStepFrames) + ")");
            return false;
        }
        out = *value;
        return true;
    };
    auto select = [&](std::size_t i) -> std::optional<ObjectSelector::Selection> {
        std::string error;
        auto found = ObjectSelector::Resolve(engine_.activeScene(), step.arg(i), &error);
        if (!found) Fail(step, error);
        return found;
    };
    // Can fail in two ways, each with its own message: the selector finds nothing, or the object
    // has no point on the screen.
    auto point = [&](std::size_t i) -> std::optional<Vector2> {
        auto found = select(i);
        if (!found) return std::nullopt;
        std::string error;
        auto at = ScreenPointOf(*found->object, &error);
        if (!at) Fail(step, error);
        return at;
    };
    auto pointJson = [](Vector2 p) { return SceneDump::Tidy(Json(p)); };

    if (verb == "frames") {
        long long n = 0;
        // The word count has to be tested first, as `count` reads its word without checking that
        // it is there; the other branches keep the same order.
        if (!wantArgs(1, 1, "frames N") || !count(0, n, 0)) return false;
        // The result can be ignored: a stop is remembered in `stopped_`, and RunStep adds it to
        // the line it writes.
        RunFrames(n);
    } else if (verb == "seconds") {
        float s = 0;
        if (!wantArgs(1, 1, "seconds S") || !number(0, s)) return false;
        if (s < 0) return Fail(step, "seconds cannot be negative");
        // In double: the frames of a long stretch do not fit a float's count, nor an int's.
        const long long n = FramesFor(s);
        if (n > kMaxStepFrames)
            return Fail(step, "\"" + step.arg(0) + "\" seconds is too long (at most " +
                                  std::to_string(kMaxStepFrames / 60) + " seconds, " + std::to_string(kMaxStepFrames) +
                                  " frames)");
        RunFrames(n);
    } else if (verb == "press") {
        float x = 0, y = 0;
        if (!wantArgs(2, 3, "press X Y [secondary]") || !number(0, x) || !number(1, y)) return false;
        if (step.args() == 3 && step.arg(2) != "secondary")
            return Fail(step, "\"press\" is written \"press X Y [secondary]\"");
        // Runs no frame, and neither do `move` and `release`, so a script can build a gesture of
        // its own with `frames` between them. `tap` and `drag` run their frames themselves.
        engine_.input().PressPointer({x, y}, step.args() == 3 ? PointerButton::Secondary : PointerButton::Primary);
    } else if (verb == "move" || verb == "tap") {
        float x = 0, y = 0;
        if (!wantArgs(2, 2, (verb + " X Y").c_str()) || !number(0, x) || !number(1, y)) return false;
        if (verb == "move") engine_.input().MovePointer({x, y});
        else Tap({x, y});
    } else if (verb == "release") {
        if (!wantArgs(0, 1, "release [secondary]")) return false;
        if (step.args() == 1 && step.arg(0) != "secondary")
            return Fail(step, "\"release\" is written \"release [secondary]\"");
        engine_.input().ReleasePointer(step.args() == 1 ? PointerButton::Secondary : PointerButton::Primary);
    } else if (verb == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        long long n = kDefaultDragFrames;
        if (!wantArgs(4, 5, "drag X1 Y1 X2 Y2 [N]") || !number(0, x1) || !number(1, y1) || !number(2, x2) ||
            !number(3, y2) || (step.args() == 5 && !count(4, n, 1)))
            return false;
        Drag({x1, y1}, {x2, y2}, n);
    } else if (verb == "tap-object") {
        if (!wantArgs(1, 1, "tap-object SEL")) return false;
        auto at = point(0);
        if (!at) return false;
        Tap(*at);
        step.result["at"] = pointJson(*at);
    } else if (verb == "drag-object") {
        long long n = kDefaultDragFrames;
        if (!wantArgs(2, 3, "drag-object SEL SEL [N]") || (step.args() == 3 && !count(2, n, 1))) return false;
        // Both points are taken before the press, so the drag ends where the second object was at
        // that moment, even if it moves meanwhile.
        auto from = point(0);
        if (!from) return false;
        auto to = point(1);
        if (!to) return false;
        Drag(*from, *to, n);
        step.result["from"] = pointJson(*from);
        step.result["to"] = pointJson(*to);
    } else if (verb == "click") {
        if (!wantArgs(1, 1, "click SEL")) return false;
        auto found = select(0);
        if (!found) return false;
        // Only what a finger could press on the screen can be clicked, as on a real screen.
        switch (UISystem::Click(found->object)) {
            case UISystem::ClickResult::Clicked: break;
            case UISystem::ClickResult::NotAControl:
                return Fail(step, "\"" + step.arg(0) +
                                      "\" is not a screen control (nothing on the overlay there takes a click); "
                                      "tap-object taps world objects");
            case UISystem::ClickResult::NotActive:
            case UISystem::ClickResult::NotInteractable:
                return Fail(step, "\"" + step.arg(0) +
                                      "\" is not a control that can be clicked now (inactive or not interactable)");
        }
        // Gives the game a frame to act on the click before the next step looks at the result.
        RunFrames(1);
    } else if (verb == "key") {
        if (!wantArgs(1, 1, "key NAME")) return false;
        auto key = KeyCodeFromName(step.arg(0));
        if (!key) return Fail(step, "no key is called \"" + step.arg(0) + "\"");
        engine_.input().TapKey(*key);
        RunFrames(1);
    } else if (verb == "pause") {
        if (!wantArgs(0, 0, "pause")) return false;
        // `focus-lost` sends this first half alone.
        engine_.SendApplicationFocus(false);
        engine_.SendApplicationPause(true);
    } else if (verb == "resume") {
        if (!wantArgs(0, 0, "resume")) return false;
        engine_.SendApplicationFocus(true);
        engine_.SendApplicationPause(false);
    } else if (verb == "focus-lost") {
        if (!wantArgs(0, 0, "focus-lost")) return false;
        engine_.SendApplicationFocus(false);
    } else if (verb == "quit") {
        if (!wantArgs(0, 0, "quit")) return false;
        engine_.SendApplicationQuit();
        // From here on RunStep refuses further steps and RunScript reads no more lines.
        quitSent_ = true;
    } else if (verb == "load-scene") {
        long long index = 0;
        if (!wantArgs(1, 1, "load-scene N") || !count(0, index, 0)) return false;
        const int scenes = static_cast<int>(engine_.sceneManager().entries().size());
        // Scenes count from 0: with three in the build, 2 is the last one accepted.
        if (index >= scenes)
            return Fail(step, "no scene " + std::to_string(index) + " (the build has " + std::to_string(scenes) + ")");
        engine_.LoadSceneNow(static_cast<int>(index));
    } else if (verb == "dump") {
        if (!wantArgs(0, 1, "dump [SEL]")) return false;
        const GameObject* root = nullptr;
        if (step.args() == 1) {
            auto found = select(0);
            if (!found) return false;
            root = found->object;
        }
        Json dump = SceneDump::Dump(engine_.activeScene(), root);
        step.result["scene"] = dump["scene"];
        step.result["time"] = dump["time"];
        step.result["objects"] = std::move(dump["objects"]);
    } else if (verb == "get" || verb == "expect") {
        const bool expect = verb == "expect";
        // Has no upper limit, unlike the other verbs, because the value may hold spaces and so be
        // split into several words.
        if (expect && step.args() < 4) return Fail(step, "\"expect\" is written \"expect SEL COMPONENT FIELD VALUE\"");
        if (!expect && !wantArgs(3, 3, "get SEL COMPONENT FIELD")) return false;
        auto found = select(0);
        if (!found) return false;
        std::string error;
        auto value = SceneDump::Read(*found->object, found->component, step.arg(1), step.arg(2), &error);
        if (!value) return Fail(step, error);
        const std::string what = step.arg(0) + " " + step.arg(1) + " " + step.arg(2);
        if (!expect) {
            step.result["get"] = what;
            step.result["value"] = *value;
            return true;
        }
        // tokens[3] is the field, so the value is all that follows it: `expect Title Label text
        // Hello world` compares with "Hello world", its inner spaces kept as written.
        const std::string text = Trim(step.text.substr(step.tokens[3].end));
        // Read as JSON where it is JSON, and taken as a plain string otherwise: 3 is a number, "3"
        // in quotes a string, and Hello needs no quotes.
        Json wanted = JsonParse(text).value_or(Json(text));
        if (!Matches(*value, wanted))
            return Fail(step, "expected " + what + " to be " + wanted.dump() + " but it is " + value->dump());
        step.result["expect"] = what;
        step.result["value"] = *value;
    } else if (verb == "where") {
        if (!wantArgs(1, 1, "where SEL")) return false;
        auto found = select(0);
        if (!found) return false;
        std::string error;
        auto where = ScreenFootprint::Of(*found->object, &error);
        if (!where) return Fail(step, error);
        const Rect& r = where->rect;
        step.result["rect"] = SceneDump::Tidy(Json::array({r.xMin(), r.yMin(), r.xMax(), r.yMax()}));
        // The pieces alone, without their labels: null for an object that draws only text.
        if (const auto& m = where->model)
            step.result["model"] = SceneDump::Tidy(Json::array({m->xMin(), m->yMin(), m->xMax(), m->yMax()}));
        else step.result["model"] = nullptr;
        step.result["covered"] = where->covered;
    } else if (verb == "pref") {
        if (!wantArgs(1, 1, "pref KEY")) return false;
        step.result["pref"] = step.arg(0);
        // A missing key is reported as null, so it can be told from a stored 0.
        step.result["value"] = PlayerPrefs::HasKey(step.arg(0)) ? Json(PlayerPrefs::GetInt(step.arg(0)))
                                                                : Json(nullptr);
    } else if (verb == "pointer") {
        // As the game read it in the last frame, whichever host fed it: a check that a mouse or a
        // finger reached the game, not only the host.
        if (!wantArgs(0, 0, "pointer")) return false;
        step.result["primary"] = Input::GetMouseButton(static_cast<int>(PointerButton::Primary));
        step.result["secondary"] = Input::GetMouseButton(static_cast<int>(PointerButton::Secondary));
        step.result["at"] = pointJson(Vector2(Input::mousePosition()));
    } else if (verb == "screenshot") {
        if (!wantArgs(1, 1, "screenshot FILE")) return false;
        // This text is reported when no `screenshot` function is set; one that is set gets the
        // chance to replace it with its own reason.
        std::string error = "screenshots need the window host; this run has no picture";
        if (screenshot && screenshot(step.arg(0), &error)) step.result["screenshot"] = step.arg(0);
        else step.result["error"] = error;  // a missing picture does not end the run
    } else {
        // Such a character makes a verb look right in an editor and still match nothing above, so
        // the message names it.
        return Fail(step, "unknown step \"" + verb + "\"" + InvisibleCharacterNote(verb));
    }
    return true;
}
