#pragma once
#include "platform/core/Ref.hpp"

class Kiv_Part;

// The board's record of one part lying on it.
struct Kiv_GridSlotItem {
    Ref<Kiv_Part> part;
    int gridIndex = 0;  // index of its cell in the board's cells
};
