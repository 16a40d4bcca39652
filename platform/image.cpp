// Image loading: decodes a file into RGBA pixels with the mask colour applied.
#include <stb/stb_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/platform.h"

namespace {
int maskRed = 0, maskGreen = 0, maskBlue = 0; // read by LoadImage, for images loaded later

// A 640x480 program has no use for an image several windows across: 2048 a side keeps the
// pixels within 16 MB and the decoding's peak within a few times that.
constexpr int largestSide = 2048;
// Any image within that fits, even 16-bit RGBA stored uncompressed (32 MB), with as much
// again for whatever else a file carries.
constexpr off_t largestFile = off_t{64} << 20;

// Closed on every way out of readFile, an allocation failure included.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

// Only a regular file within the size limit gives bytes. Opening never waits (a FIFO would
// wait for a writer) and takes no terminal; the kind and size are known before any read, and
// reading stops at that size however the file changes meanwhile.
std::vector<unsigned char> readFile(const std::string& path) {
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    struct stat info;
    if (file.fd < 0 || fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > largestFile)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {}; // a read error, or the file shrank under us
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

constexpr int maskedFlag = 1;

std::shared_ptr<TImage> decode(const std::vector<unsigned char>& bytes, int flags) {
    int size = static_cast<int>(bytes.size()); // within largestFile
    int width = 0, height = 0, channels = 0;
    // The header's dimensions, before anything is allocated for them.
    if (size == 0 || !stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) ||
        width > largestSide || height > largestSide)
        return nullptr;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        return nullptr;
    auto image = std::make_shared<TImage>();
    image->width = width;
    image->height = height;
    image->flags = flags;
    std::size_t bytesOfPixels = static_cast<std::size_t>(width) * height * 4;
    image->rgba.reset(new unsigned char[bytesOfPixels]);
    std::memcpy(image->rgba.get(), pixels.get(), bytesOfPixels);

    // Only images without an alpha channel of their own take the mask colour.
    bool ownAlpha = channels == 2 || channels == 4;
    if ((flags & maskedFlag) && !ownAlpha) {
        for (std::size_t i = 0; i < bytesOfPixels; i += 4) {
            unsigned char* p = image->rgba.get() + i;
            if (p[0] == maskRed && p[1] == maskGreen && p[2] == maskBlue)
                p[3] = 0;
        }
    }
    return image;
}
} // namespace

void SetMaskColor(int red, int green, int blue) {
    maskRed = red;
    maskGreen = green;
    maskBlue = blue;
}

std::shared_ptr<TImage> LoadImage(const std::string& path, int flags) {
    try {
        return decode(readFile(path), flags);
    } catch (const std::bad_alloc&) {
        return nullptr; // no image rather than an ended program
    }
}
