// Image loading: decodes a file into RGBA pixels with the mask colour applied.
#include <stb/stb_image.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace {
int maskRed = 0, maskGreen = 0, maskBlue = 0; // read by LoadImage, for images loaded later

// Anything but a readable regular file gives no bytes: a directory must not get as far as
// a read, which the C++ streams answer with an exception.
std::vector<unsigned char> readFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    std::vector<unsigned char> bytes;
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode)) {
        unsigned char chunk[65536];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        if (std::ferror(file))
            bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

constexpr int maskedFlag = 1;
} // namespace

void SetMaskColor(int red, int green, int blue) {
    maskRed = red;
    maskGreen = green;
    maskBlue = blue;
}

std::shared_ptr<TImage> LoadImage(const std::string& path, int flags) {
    std::vector<unsigned char> bytes = readFile(path);
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, 4);
    if (!pixels)
        return nullptr;
    auto image = std::make_shared<TImage>();
    image->width = width;
    image->height = height;
    image->flags = flags;
    std::size_t size = static_cast<std::size_t>(width) * height * 4;
    image->rgba.reset(new unsigned char[size]);
    std::memcpy(image->rgba.get(), pixels, size);
    stbi_image_free(pixels);

    // Only images without an alpha channel of their own take the mask colour.
    bool ownAlpha = channels == 2 || channels == 4;
    if ((flags & maskedFlag) && !ownAlpha) {
        for (std::size_t i = 0; i < size; i += 4) {
            unsigned char* p = image->rgba.get() + i;
            if (p[0] == maskRed && p[1] == maskGreen && p[2] == maskBlue)
                p[3] = 0;
        }
    }
    return image;
}
