#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "content/data/ContentData.hpp"
#include "platform/storage/Json.hpp"

// Reads and checks the content files. Every error names the file and the member, as a JSON
// pointer, and what a good value looks like: "levels.json: /levels/1/areas/0/towers/0/hp: needs
// a whole number of at least 1, not -5". Unknown members are errors too: a misspelt key would
// otherwise be ignored and the designer left wondering why a change did nothing.
class ContentReader {
public:
    static constexpr int kLevelScenes = 5;  // scenes 2 to 6 of the build list
    static constexpr int kMinSteps = 5;     // one round of the scenes, for the rule beyond the list

    static std::optional<ContentData> Read(std::string_view levelsText, std::string_view economyText,
                                           std::string* error);
    // Empty when `path` is a regular file of a content file's size; else what is wrong with it,
    // judged before it is opened (a pipe would wait for ever, a device never end).
    static std::string FileProblem(const std::string& path);

private:
    ContentReader(std::string file) : file_(std::move(file)) {}

    bool Fail(const std::string& where, const std::string& why);
    bool Object(const Json& value, const std::string& where, std::initializer_list<const char*> keys);
    const Json* Member(const Json& object, const std::string& where, const char* key);
    bool Int(const Json& object, const std::string& where, const char* key, int min, int max, int& out);
    bool IntValue(const Json& value, const std::string& at, int min, int max, int& out);
    bool Float(const Json& object, const std::string& where, const char* key, double min, double max, float& out);
    // A list of 1 to `max` items called `what`.
    bool List(const Json* list, const std::string& at, std::size_t max, const char* what);
    bool Battle(const Json& value, const std::string& where, bool hasScene, BattleDesc& out);
    bool Levels(const Json& root, ContentData& out);
    bool Steps(const Json& root, ContentData& out);
    bool Economy(const Json& root, ContentData& out);

    std::string file_;
    std::string error_;
};
