#pragma once
#include <string>
#include <vector>

// Writes pictures as PNG (stb_image_write). Rows run top first, four bytes per pixel.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                      std::string* error);
};
