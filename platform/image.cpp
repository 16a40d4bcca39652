// Image loading: decodes a file into RGBA pixels with the mask colour applied.
#include <stb/stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"

namespace {
int maskRed = 0, maskGreen = 0, maskBlue = 0; // read by LoadImage, for images loaded later

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        return {};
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
