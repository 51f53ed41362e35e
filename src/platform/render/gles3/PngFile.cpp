/*
 * Checks the pixel buffer, encodes it to PNG in memory, then writes the bytes out, giving false
 * and an optional message at the first step that fails.
 */
#include "platform/render/gles3/PngFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include "stb_image_write.h"

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                    std::string* error) {
    // The sizes are widened before multiplying so a large picture does not overflow int. A buffer
    // longer than needed is accepted.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        if (error) *error = "no picture to write";
        return false;
    }
    auto fail = [&](const char* why) {
        if (error) *error = "cannot write the picture \"" + path + "\": " + why;
        return false;
    };
    // Encoded in memory and written here, so a full disk is an error and not a picture cut short
    // (stb's own file writer ignores what fwrite and fclose say).
    int size = 0;
    // The encoder hands back malloc'd memory, hence free as the deleter.
    std::unique_ptr<unsigned char, void (*)(void*)> png(stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4,
                                                                              &size),
                                                        &std::free);
    if (!png) return fail("the picture could not be encoded");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(std::strerror(errno));
    const bool written = std::fwrite(png.get(), 1, static_cast<std::size_t>(size), file) ==
                         static_cast<std::size_t>(size);
    // Kept now because fclose may overwrite errno. The file is closed even after a short write,
    // and closing can itself report a failed flush of buffered data.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) return fail(std::strerror(writeErrno));
    if (!closed) return fail(std::strerror(errno));
    return true;
}
