#include "platform/render/gles3/PngFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                    std::string* error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write the picture \"" + path + "\"";
        return false;
    }
    return true;
}
