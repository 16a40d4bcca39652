#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"

namespace {
// A folder of its own for each test's files, removed afterwards.
struct ImageTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char pattern[] = "/tmp/image-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string file(const std::string& name, const std::string& bytes) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A 2x1 PNG: a black pixel, then a grey one; with an alpha channel when asked.
    std::string png(const std::string& name, int channels) {
        std::vector<unsigned char> pixels =
            channels == 4 ? std::vector<unsigned char>{0, 0, 0, 200, 9, 9, 9, 100}
                          : std::vector<unsigned char>{0, 0, 0, 9, 9, 9};
        std::string path = dir + "/" + name;
        EXPECT_NE(stbi_write_png(path.c_str(), 2, 1, channels, pixels.data(), 2 * channels), 0);
        return path;
    }
    static std::string readAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int alphaAt(const TImage& image, int x) { return image.rgba[x * 4 + 3]; }
};

constexpr int masked = 1, filtered = 2;
} // namespace

TEST_F(ImageTest, FilesThatAreNoImageGiveNoImageAndPrintNothing) {
    std::string good = png("good.png", 3);
    std::string bytes = readAll(good);
    const std::string cases[] = {
        dir + "/missing.png",
        file("empty.png", ""),
        file("truncated.png", bytes.substr(0, bytes.size() / 2)),
        file("text.png", "this is not an image\n"),
        dir, // a directory
    };
    for (const std::string& path : cases) {
        ::testing::internal::CaptureStderr();
        auto image = LoadImage(path, masked | filtered);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(image, nullptr) << path;
        EXPECT_EQ(err, "") << path;
    }
}

TEST_F(ImageTest, MaskedImageWithoutAlphaLosesItsMaskColour) {
    SetMaskColor(0, 0, 0);
    auto image = LoadImage(png("spark.png", 3), masked | filtered);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(alphaAt(*image, 0), 0);
    EXPECT_EQ(alphaAt(*image, 1), 255);
}

TEST_F(ImageTest, UnmaskedImageKeepsEveryPixel) {
    SetMaskColor(0, 0, 0);
    auto image = LoadImage(png("spark.png", 3), filtered);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(alphaAt(*image, 0), 255);
}

TEST_F(ImageTest, ImageWithItsOwnAlphaIgnoresTheMask) {
    SetMaskColor(0, 0, 0);
    auto image = LoadImage(png("spark.png", 4), masked);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(alphaAt(*image, 0), 200);
    EXPECT_EQ(alphaAt(*image, 1), 100);
}

TEST_F(ImageTest, MaskColourAppliesToImagesLoadedAfterIt) {
    std::string path = png("spark.png", 3);
    SetMaskColor(0, 0, 0);
    auto before = LoadImage(path, masked);
    SetMaskColor(9, 9, 9);
    auto after = LoadImage(path, masked);
    SetMaskColor(0, 0, 0);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(alphaAt(*before, 0), 0);
    EXPECT_EQ(alphaAt(*before, 1), 255) << "an earlier image is not touched";
    EXPECT_EQ(alphaAt(*after, 0), 255);
    EXPECT_EQ(alphaAt(*after, 1), 0);
}
