/*
 * Turns UTF-8 text into positioned glyph quads. Decode yields codepoints, Lines splits and wraps
 * them, and LineWidth supplies the widths used for wrapping, measuring and aligning. Measure and
 * Place both build on these steps and on the same height formula, so a measured block matches the
 * placed one. Nothing is kept between calls except what the font itself caches.
 */
#include "platform/render/gles3/TextLayout.hpp"

#include <algorithm>

#include "platform/render/gles3/SdfFont.hpp"

// The lead byte gives the number of continuation bytes, and each of those adds six bits. For
// example, C3 A9 has one extra byte: 3 shifted left by 6, plus 29 hex, gives E9 (é).
std::vector<std::uint32_t> TextLayout::Decode(const std::string& utf8) {
    std::vector<std::uint32_t> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, so the loop below
        // can't read past it.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size())) {
            // A broken byte shows as a question mark rather than eating the text after it.
            out.push_back('?');
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out.push_back('?');
            // Only the lead byte is skipped, so the bytes after it are decoded afresh: C3 41
            // becomes "?A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Advances and kerning are summed in bake units and scaled once at the end. Kerning belongs to a
// pair, so the last character adds none.
float TextLayout::LineWidth(SdfFont& font, const Line& line, const Options& options) {
    const float k = options.size / SdfFont::kBakeHeight;
    float width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += font.GlyphFor(line[i], options.bold).advance;
        if (i + 1 < line.size()) width += font.Kerning(line[i], line[i + 1], options.bold);
    }
    return width * k;
}

// Starting from one empty line means that even empty text yields a line, and wrapping keeps at
// least one per input line. Callers rely on this when they compute lines.size() - 1 on an unsigned
// value.
std::vector<TextLayout::Line> TextLayout::Lines(SdfFont& font, const std::vector<std::uint32_t>& text,
                                                const Options& options) {
    std::vector<Line> lines(1);
    for (std::uint32_t cp : text) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    if (options.wrapWidth <= 0) return lines;
    std::vector<Line> wrapped;
    for (const Line& line : lines) {
        Line current;
        std::size_t i = 0;
        while (i < line.size()) {
            // Take the next word with the spaces before it.
            std::size_t end = i;
            while (end < line.size() && line[end] == ' ') ++end;
            while (end < line.size() && line[end] != ' ') ++end;
            Line candidate = current;
            candidate.insert(candidate.end(), line.begin() + static_cast<long>(i),
                             line.begin() + static_cast<long>(end));
            // A word is moved down only if the current line already holds something, so a word
            // wider than wrapWidth gets its own line and is never split. The spaces before a moved
            // word are dropped: "aa bb" becomes "aa" and "bb".
            if (!current.empty() && LineWidth(font, candidate, options) > options.wrapWidth) {
                wrapped.push_back(current);
                current.clear();
                while (i < end && line[i] == ' ') ++i;
                current.insert(current.end(), line.begin() + static_cast<long>(i),
                               line.begin() + static_cast<long>(end));
            } else {
                current = std::move(candidate);
            }
            i = end;
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

Vector2 TextLayout::Measure(SdfFont& font, const std::string& text, const Options& options) {
    const auto lines = Lines(font, Decode(text), options);
    const float k = options.size / SdfFont::kBakeHeight;
    float width = 0;
    for (const Line& line : lines) width = std::max(width, LineWidth(font, line, options));
    // The line gap counts only between lines. With ascent 30, descent -10, gap 4 and size 20, k is
    // 0.5 and two lines take 20 + 22 = 42.
    const float height = (font.ascent(options.bold) - font.descent(options.bold)) * k +
                         static_cast<float>(lines.size() - 1) * font.lineAdvance(options.bold) * k;
    return {width, height};
}

void TextLayout::Place(SdfFont& font, const std::string& text, const Options& options, const Rect& box,
                       const Sink& sink) {
    if (!font.loaded() || text.empty() || options.size <= 0) return;
    const auto lines = Lines(font, Decode(text), options);
    const float k = options.size / SdfFont::kBakeHeight;
    const float ascent = font.ascent(options.bold) * k;
    const float advance = font.lineAdvance(options.bold) * k;
    const float blockHeight = (font.ascent(options.bold) - font.descent(options.bold)) * k +
                              static_cast<float>(lines.size() - 1) * advance;
    // The alignment value counts row by row in threes: 5 gives column 2 and row 1, which is right
    // and middle.
    const int column = static_cast<int>(options.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(options.alignment) / 3;     // 0 top, 1 middle, 2 bottom
    // y grows upwards, so this is the block's highest edge. In a zero-size box all three cases
    // measure from the same anchor point.
    const float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + blockHeight * 0.5f : box.yMin() + blockHeight;
    float baseline = top - ascent;
    for (const Line& line : lines) {
        const float width = LineWidth(font, line, options);
        float pen = column == 0 ? box.xMin() : column == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const SdfFont::Glyph& g = font.GlyphFor(line[i], options.bold);
            if (g.drawn) {
                const float x0 = pen + g.left * k, y1 = baseline + g.top * k;
                // The sink gets the lower-left corner first, so v1 is paired with the lower edge
                // and v0 with the upper one.
                sink(x0, y1 - g.height * k, x0 + g.width * k, y1, {g.u0, g.v1}, {g.u1, g.v0});
            }
            // Blanks draw nothing but still move the pen.
            pen += g.advance * k;
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], options.bold) * k;
        }
        baseline -= advance;
    }
}

// Tries a falling series of sizes and returns the first that fits, or 1 if none does. From 14 the
// next try is 14 * 0.92 - 0.25 = 12.63. The wrap width stays fixed, so smaller text may also need
// fewer lines.
float TextLayout::BestFit(SdfFont& font, const std::string& text, const Options& options, const Rect& box) {
    Options trial = options;
    while (trial.size > 1) {
        trial.wrapWidth = options.wrapWidth;
        const Vector2 size = Measure(font, text, trial);
        // Half a unit of slack keeps a tiny overshoot from costing a whole step.
        if (size.x <= box.width + 0.5f && size.y <= box.height + 0.5f) break;
        trial.size = std::max(1.0f, trial.size * 0.92f - 0.25f);
    }
    return trial.size;
}
