#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The DejaVu faces (regular and bold) as signed-distance glyphs, baked with stb_truetype on
// first use into one single-channel atlas, so any size draws sharp from the same texture.
// Metrics are in "bake units": pixels at the bake height; scale them by size / bakeHeight.
class SdfFont {
public:
    static constexpr float kBakeHeight = 40;  // pixels from descender to ascender
    static constexpr int kAtlasSize = 1024;
    static const char* RegularPath();
    static const char* BoldPath();

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates
        float left = 0, top = 0;               // bitmap corner from the pen, y up
        float width = 0, height = 0;           // bitmap size
        float advance = 0;
        bool drawn = false;  // false for blanks and glyphs the face lacks
    };

    SdfFont();
    ~SdfFont();
    SdfFont(const SdfFont&) = delete;
    SdfFont& operator=(const SdfFont&) = delete;

    // False when the font files could not be read (the error was logged once); text is skipped.
    bool loaded() const { return faces_[0].loaded; }
    const Glyph& GlyphFor(std::uint32_t codepoint, bool bold);
    float Kerning(std::uint32_t a, std::uint32_t b, bool bold) const;
    float ascent(bool bold) const { return FaceFor(bold).ascent; }
    float descent(bool bold) const { return FaceFor(bold).descent; }  // negative
    float lineAdvance(bool bold) const { return FaceFor(bold).ascent - FaceFor(bold).descent + FaceFor(bold).lineGap; }

    // Binds the atlas to the current texture unit, sending glyphs baked since the last call.
    void Bind();

private:
    struct FaceData;
    struct Face {
        bool loaded = false;
        std::vector<unsigned char> file;
        std::unique_ptr<FaceData> info;
        float scale = 1, ascent = 0, descent = 0, lineGap = 0;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    const Face& FaceFor(bool bold) const { return faces_[bold && faces_[1].loaded ? 1 : 0]; }
    Face& FaceFor(bool bold) { return faces_[bold && faces_[1].loaded ? 1 : 0]; }
    bool LoadFace(Face& face, const char* path);
    Glyph Bake(Face& face, std::uint32_t codepoint);

    Face faces_[2];
    std::vector<unsigned char> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = true, fullReported_ = false;
    unsigned texture_ = 0;
};
