// The browser build carries the fonts cut down to the characters the game shows; a character the
// cut leaves out is drawn as "?". Every text of every scene, as the web build cuts its fonts, must
// find its glyphs in both faces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTest.hpp"
#include "fixtures/TempFolder.hpp"
#include "interface/UIController.hpp"
#include "platform/render/TextLabel.hpp"
#include "platform/ui/Text.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {

// Binary mode matters because the same helper reads font files, whose bytes must arrive unchanged.
// A path that can't be opened gives an empty string and no error, so callers find out at their
// next check.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code points of a UTF-8 text (the game's texts are well formed).
std::vector<std::uint32_t> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length. A stray continuation byte would be taken for a
        // two-byte lead, so this relies on well-formed text.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E2 82 AC the lead leaves 0x2, the next byte makes it 0x82 and the
        // last one 0x20AC.
        std::uint32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        // The second bound keeps a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

class WebFontTest : public ContentTest {
protected:
    // Every character any scene shows: its overlay texts, world labels and word lists.
    std::set<std::uint32_t> DrawnCharacters() {
        std::set<std::uint32_t> drawn;
        // Spaces and control characters are left out, since they have no visible glyph to miss.
        auto add = [&](const std::string& text) {
            for (std::uint32_t cp : CodePoints(text))
                if (cp > ' ') drawn.insert(cp);
        };
        const int scenes = static_cast<int>(engine->sceneManager().entries().size());
        for (int index = 1; index < scenes; ++index) {
            engine->LoadSceneNow(index);
            RunSeconds(0.5f);
            const Scene& scene = engine->activeScene();
            for (const ::Text* text : scene.FindObjectsOfType<::Text>(true)) add(text->text);
            for (const TextLabel* label : scene.FindObjectsOfType<TextLabel>(true)) add(label->text);
            // Popup words sit in no label until a popup spawns, so the lists are read directly. A
            // scene without a UI controller adds just its labels.
            if (const UIController* ui = UIController::Instance.get())
                for (const auto* words :
                     {&ui->expressionTextsPositive, &ui->expressionTextsNegative, &ui->expressionPerfectTexts})
                    for (const std::string& word : *words) add(word);
        }
        return drawn;
    }
};

TEST_F(WebFontTest, TheBrowsersFontsCarryEveryCharacterTheGameShows) {
    if (std::system("command -v pyftsubset > /dev/null 2>&1") != 0) GTEST_SKIP() << "pyftsubset is not installed";
    // Without the variable the path is relative, so the test must then run from the source root.
    const char* source = std::getenv("VL_SOURCE_DIR");
    const std::string build = ReadFile(std::filesystem::path(source ? source : ".") / "cmake" / "WebBuild.cmake");
    std::smatch cut;
    // The character ranges come from the build script itself, so a changed cut is tested without
    // touching this file. The match ends at a quote or white space, and group 1 holds the bare
    // list.
    ASSERT_TRUE(std::regex_search(build, cut, std::regex("--unicodes=([^\"\\s]+)"))) << "no font cut in the web build";

    const std::set<std::uint32_t> drawn = DrawnCharacters();
    // A scan that found next to nothing would make the glyph loop pass without testing anything.
    ASSERT_GT(drawn.size(), 40u);
    TempFolder folder("webfont");
    for (const char* face : {"DejaVuSans", "DejaVuSans-Bold"}) {
        const std::string from = std::string("/usr/share/fonts/truetype/dejavu/") + face + ".ttf";
        const std::filesystem::path to = folder / (std::string(face) + ".ttf");
        const std::string command = "pyftsubset '" + from + "' '--output-file=" + to.string() +
                                    "' '--unicodes=" + cut[1].str() + "' --layout-features= --no-hinting";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The font info keeps pointing into these bytes, so the string must outlive the lookups
        // below.
        const std::string file = ReadFile(to);
        const auto* data = reinterpret_cast<const unsigned char*>(file.data());
        stbtt_fontinfo info;
        ASSERT_TRUE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) << face;
        // Glyph 0 is the font's "missing" glyph, which the lookup returns for a character that has
        // no mapping.
        for (std::uint32_t cp : drawn)
            EXPECT_NE(stbtt_FindGlyphIndex(&info, static_cast<int>(cp)), 0)
                << face << " has no glyph for U+" << std::hex << std::uppercase << cp << ", drawn as \"?\"";
    }
}

}  // namespace
