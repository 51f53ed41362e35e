/*
 * Bakes characters into a single distance-field atlas the first time they are asked for. GlyphFor
 * looks in the face's cache and calls Bake on a miss; Bake packs the bitmap into the CPU copy of
 * the atlas in rows and marks it dirty; Bind uploads that copy when it has changed. So Bind has to
 * come after the glyphs of a draw have been requested, or the new ones are missing from the
 * texture. Metrics are in pixels at the bake height.
 */
#include "platform/render/gles3/SdfFont.hpp"

#include <GLES3/gl3.h>

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"

#include "platform/services/Debug.hpp"

namespace {
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// At 5 pixels outside the outline the value has fallen from 128 to 0, so the padding holds the
// whole outer ramp.
constexpr float kDistanceScale = 128.0f / kPadding;  // atlas steps per pixel of distance
}  // namespace

struct SdfFont::FaceData {
    stbtt_fontinfo info;
};

const char* SdfFont::RegularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* SdfFont::BoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

SdfFont::SdfFont() : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    // The bold face is tried only once the regular one has loaded. Neither failure throws.
    if (!LoadFace(faces_[0], RegularPath()))
        Debug::LogError(std::string("Cannot read the font \"") + RegularPath() +
                        "\" (package fonts-dejavu-core): text is not drawn");
    else if (!LoadFace(faces_[1], BoldPath()))
        Debug::LogError(std::string("Cannot read the font \"") + BoldPath() + "\": bold text uses the regular face");
}

SdfFont::~SdfFont() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool SdfFont::LoadFace(Face& face, const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The font info keeps pointing into these bytes, so they must stay in place as long as the
    // face is used.
    face.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face.info = std::make_unique<FaceData>();
    if (face.file.empty() ||
        !stbtt_InitFont(&face.info->info, face.file.data(), stbtt_GetFontOffsetForIndex(face.file.data(), 0))) {
        face.info.reset();
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info->info, &ascent, &descent, &gap);
    face.scale = stbtt_ScaleForPixelHeight(&face.info->info, kBakeHeight);
    face.ascent = static_cast<float>(ascent) * face.scale;
    face.descent = static_cast<float>(descent) * face.scale;
    face.lineGap = static_cast<float>(gap) * face.scale;
    face.loaded = true;
    return true;
}

const SdfFont::Glyph& SdfFont::GlyphFor(std::uint32_t codepoint, bool bold) {
    Face& face = FaceFor(bold);
    auto it = face.glyphs.find(codepoint);
    if (it != face.glyphs.end()) return it->second;
    // Empty results are cached as well, so an unloaded face or a character that did not fit is not
    // tried again.
    return face.glyphs.emplace(codepoint, face.loaded ? Bake(face, codepoint) : Glyph{}).first->second;
}

// Gives the glyph's metrics and its place in the atlas. A character missing from the face is baked
// as '?', and the caller stores that result under the character asked for.
SdfFont::Glyph SdfFont::Bake(Face& face, std::uint32_t codepoint) {
    Glyph glyph;
    const auto cp = static_cast<int>(codepoint);
    // A character the face lacks draws as its box glyph would: better to show the gap as a space.
    if (codepoint != ' ' && stbtt_FindGlyphIndex(&face.info->info, cp) == 0) return Bake(face, '?');
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face.info->info, cp, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * face.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetCodepointSDF(&face.info->info, face.scale, cp, kPadding, kOnEdge, kDistanceScale,
                                                  &w, &h, &xoff, &yoff);
    // No bitmap means no outline, as for a space: the advance is kept so the text still moves on.
    if (!bitmap) return glyph;
    // The row is full, so start a new one below its tallest glyph. The extra texel between
    // neighbours keeps linear filtering from mixing them.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
        // Logged once. The glyph keeps its advance, so the rest of the text stays in position
        // around the gap.
        if (!fullReported_) Debug::LogError("The glyph atlas is full: further characters are not drawn");
        fullReported_ = true;
        stbtt_FreeSDF(bitmap, nullptr);
        return glyph;
    }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            atlas_[static_cast<std::size_t>(shelfY_ + row) * kAtlasSize + static_cast<std::size_t>(shelfX_ + col)] =
                bitmap[row * w + col];
    stbtt_FreeSDF(bitmap, nullptr);
    const float size = static_cast<float>(kAtlasSize);
    // The bitmap's top row was copied first, so v0 is the glyph's upper edge and v1 its lower one.
    glyph.u0 = static_cast<float>(shelfX_) / size;
    glyph.v0 = static_cast<float>(shelfY_) / size;
    glyph.u1 = static_cast<float>(shelfX_ + w) / size;
    glyph.v1 = static_cast<float>(shelfY_ + h) / size;
    glyph.left = static_cast<float>(xoff);
    // The library measures downward from the baseline; negating gives the height of the top edge
    // above it.
    glyph.top = static_cast<float>(-yoff);
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    glyph.drawn = true;
    shelfX_ += w + 1;
    if (h > shelfHeight_) shelfHeight_ = h;
    dirty_ = true;
    return glyph;
}

// The pair adjustment comes in font units and is scaled to bake pixels like the advances. An
// unloaded face has none.
float SdfFont::Kerning(std::uint32_t a, std::uint32_t b, bool bold) const {
    const Face& face = FaceFor(bold);
    if (!face.loaded) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&face.info->info, static_cast<int>(a), static_cast<int>(b))) *
           face.scale;
}

void SdfFont::Bind() {
    // The texture is made on the first Bind, so the constructor makes no GL calls.
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!dirty_) return;
    // Rows are packed one byte per texel without padding, while GL assumes rows aligned to 4 bytes
    // by default. The setting is left changed afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The whole atlas is sent however few glyphs are new, so a frame without new characters costs
    // just the bind.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
    dirty_ = false;
}
