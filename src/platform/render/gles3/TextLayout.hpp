#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/render/TextAlignment.hpp"
#include "platform/ui/Rect.hpp"

class SdfFont;

// Places a text's glyphs in a box on a y-up plane: lines split at '\n' and, with a wrap width,
// between words; each line aligned within the box. A zero-size box is an anchor point, which is
// how world labels sit on their object.
class TextLayout {
public:
    struct Options {
        float size = 14;  // from descender to ascender, in the plane's units
        bool bold = false;
        TextAlignment alignment = TextAlignment::Center;
        float wrapWidth = 0;  // 0: lines only break at '\n'
    };
    // A glyph's quad (x0, y0) – (x1, y1) and its atlas corners at those points.
    using Sink = std::function<void(float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1)>;

    static std::vector<std::uint32_t> Decode(const std::string& utf8);
    static Vector2 Measure(SdfFont& font, const std::string& text, const Options& options);
    static void Place(SdfFont& font, const std::string& text, const Options& options, const Rect& box,
                      const Sink& sink);
    // The largest size up to options.size (and not below 1) at which the text fits the box.
    static float BestFit(SdfFont& font, const std::string& text, const Options& options, const Rect& box);

private:
    using Line = std::vector<std::uint32_t>;
    static std::vector<Line> Lines(SdfFont& font, const std::vector<std::uint32_t>& text, const Options& options);
    static float LineWidth(SdfFont& font, const Line& line, const Options& options);
};
