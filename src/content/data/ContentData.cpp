#include "content/data/ContentData.hpp"

#include "content/data/ContentReader.hpp"
#include "content/data/EmbeddedContent.hpp"
#include "platform/services/Assert.hpp"
#include "platform/storage/Files.hpp"

namespace {
std::optional<ContentData>& Chosen() {
    static std::optional<ContentData> chosen;
    return chosen;
}
}  // namespace

std::optional<ContentData> ContentData::BuiltIn(std::string* error) {
    return ContentReader::Read(EmbeddedContent::kLevels, EmbeddedContent::kEconomy, error);
}

const ContentData& ContentData::Current() {
    std::optional<ContentData>& chosen = Chosen();
    if (!chosen) {
        std::string error;
        chosen = BuiltIn(&error);
        VL_ASSERT(chosen, error.c_str());
    }
    return *chosen;
}

void ContentData::Use(ContentData data) { Chosen() = std::move(data); }

bool ContentData::UseFolder(const std::string& folder, std::string* error) {
    std::string texts[2];
    const char* names[] = {"levels.json", "economy.json"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder + "/" + names[i];
        if (std::string problem = ContentReader::FileProblem(path); !problem.empty()) {
            if (error) *error = problem;
            return false;
        }
        std::optional<std::string> text = Files::ReadAllText(path);
        if (!text) {
            if (error) *error = "cannot read " + path;
            return false;
        }
        texts[i] = std::move(*text);
    }
    std::string why;
    std::optional<ContentData> data = ContentReader::Read(texts[0], texts[1], &why);
    if (!data) {
        if (error) *error = folder + "/" + why;
        return false;
    }
    Use(std::move(*data));
    return true;
}

const BattleDesc& ContentData::LevelBattle(int levelIndex) const {
    VL_ASSERT(!levels.empty(), "the content has no levels");
    const int last = static_cast<int>(levels.size()) - 1;
    return levels[static_cast<std::size_t>(levelIndex < 0 ? 0 : levelIndex > last ? last : levelIndex)];
}
