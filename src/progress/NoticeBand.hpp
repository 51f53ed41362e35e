#pragma once
#include <string>

// A red band across the top of the screen, over everything, with a title and a line of reason:
// how the game tells the player something went wrong with their files.
class NoticeBand {
public:
    // Adds the band as the root object `name` of the active scene, `top` pixels down; does
    // nothing when the scene has one already.
    static void Show(const char* name, const std::string& title, const std::string& reason, float top);
    static constexpr float kHeight = 120;
};
