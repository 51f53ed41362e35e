#pragma once

// A scene of every part model, the ten levels of each kind in two rows of five under the game's
// own light and nearly its camera angle, lamps lit: the picture docs/part-levels.png is taken of
// it (tools/part-gallery.cpp, scripts/part-levels). Not in the game's build list.
class PartGallery {
public:
    static void Build();
};
