/*
 * Converts between key codes and their text names through one table indexed by the code's numeric
 * value. KeyCodeFromName searches the table without regard to case and then tries two extra
 * spellings, while KeyCodeName indexes it directly, so a name it returns for a real key can be
 * read back to the same key.
 */
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cctype>

namespace {
// Entry i must name the KeyCode whose value is i: "A" sits at 1, "0" at 27 and "F1" at 37. A key
// added to the enum needs its name at the same position here. Too few names would still compile,
// leaving null pointers at the end that both lookups would treat as strings.
constexpr std::array<const char*, static_cast<int>(KeyCode::Count)> kNames = {"None",        "A",
                                                                              "B",           "C",
                                                                              "D",           "E",
                                                                              "F",           "G",
                                                                              "H",           "I",
                                                                              "J",           "K",
                                                                              "L",           "M",
                                                                              "N",           "O",
                                                                              "P",           "Q",
                                                                              "R",           "S",
                                                                              "T",           "U",
                                                                              "V",           "W",
                                                                              "X",           "Y",
                                                                              "Z",           "0",
                                                                              "1",           "2",
                                                                              "3",           "4",
                                                                              "5",           "6",
                                                                              "7",           "8",
                                                                              "9",           "F1",
                                                                              "F2",          "F3",
                                                                              "F4",          "F5",
                                                                              "F6",          "F7",
                                                                              "F8",          "F9",
                                                                              "F10",         "F11",
                                                                              "F12",         "Space",
                                                                              "Return",      "Escape",
                                                                              "Backspace",   "Tab",
                                                                              "LeftShift",   "RightShift",
                                                                              "LeftControl", "RightControl",
                                                                              "UpArrow",     "DownArrow",
                                                                              "LeftArrow",   "RightArrow"};

// The length check comes first, which keeps b[i] in range and stops "F1" from matching "F10". The
// casts to unsigned char are needed because std::tolower is undefined for negative values other
// than EOF, which plain char can hold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so the text "None" gives an empty result rather than KeyCode::None. "f1" passes
    // over the earlier entries and returns the code with value 37.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
        if (SameIgnoringCase(name, kNames[static_cast<std::size_t>(i)])) return static_cast<KeyCode>(i);
    // These spellings are accepted on input only: "Enter" yields KeyCode::Return, which
    // KeyCodeName writes as "Return".
    if (SameIgnoringCase(name, "Enter")) return KeyCode::Return;
    if (SameIgnoringCase(name, "Esc")) return KeyCode::Escape;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    // A value past the table, such as KeyCode::Count itself, gives "None", which KeyCodeFromName
    // doesn't turn back into a key.
    return index < kNames.size() ? kNames[index] : "None";
}
