#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "tests/support/big_files.h"
#include "tests/support/black_png.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int masked = 1, filtered = 2;

// A folder of its own for each test's files, removed afterwards.
struct ImageTest : ::testing::Test {
    TempFolder folder{"image-test"};
    const std::string dir = folder.path();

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

    std::string black(const std::string& name, std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> png = blackPng(width, height);
        return file(name, std::string(png.begin(), png.end()));
    }
    std::string hole(const std::string& name, off_t size) {
        std::string path = dir + "/" + name;
        EXPECT_TRUE(writeSparseFile(path, size)) << path;
        return path;
    }
    std::string link(const std::string& name, const std::string& target) {
        std::string path = dir + "/" + name;
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
        return path;
    }

    // A load in a child process, so that one that blocks can be ended and one that aborts
    // seen, with its memory measured apart from the test's own.
    struct ChildLoad {
        bool returned = false; // within the time allowed, without an exception or a signal
        bool image = false;
        double seconds = 0;
        double grownMb = 0; // how far the peak resident memory rose during the load
        std::string errorOutput;
    };
    // With an address-space limit of that much more than the child has at the start; a
    // faulty load then fails fast instead of taking the machine's memory.
    ChildLoad loadInChild(const std::string& path, std::size_t headroom = std::size_t{1} << 30) {
        std::string errPath = dir + "/child-stderr";
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            limitAddressSpace(headroom);
            std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
            double before = statusMegabytes("self", "VmRSS:");
            auto start = std::chrono::steady_clock::now();
            bool image = false;
            try {
                image = LoadImage(path, masked | filtered) != nullptr;
            } catch (...) {
                _exit(4); // before the test framework catches it and runs on in the child
            }
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            double report[] = {image ? 1.0 : 0.0, took.count(),
                               statusMegabytes("self", "VmHWM:") - before};
            _exit(write(fds[1], report, sizeof report) == sizeof report ? 0 : 3);
        }
        close(fds[1]);
        ChildLoad load;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        double report[3] = {};
        load.returned = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        read(fds[0], report, sizeof report) == sizeof report;
        close(fds[0]);
        load.image = report[0] != 0;
        load.seconds = report[1];
        load.grownMb = report[2];
        load.errorOutput = readAll(errPath);
        return load;
    }
    // The sanitizers' own reservations do not survive a limit on the address space.
    static void limitAddressSpace(std::size_t headroom) {
#ifndef __SANITIZE_ADDRESS__
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(statusMegabytes("self", "VmSize:") * 1024 * 1024) + headroom;
        setrlimit(RLIMIT_AS, &limit);
#else
        (void)headroom;
#endif
    }
};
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

TEST_F(ImageTest, HostileFilesGiveNoImageAtOnceInLittleMemory) {
    std::string fifo = dir + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string cases[] = {
        fifo, // opened as it is, it would wait for a writer
        link("fifo-link.png", fifo),
        link("zero-link.png", "/dev/zero"), // endless bytes
        hole("huge.png", off_t{3} << 30),
        hole("over-64-MB.png", (off_t{64} << 20) + 1), // more than any image within 2048 a side
        black("huge-image.png", 16000, 16000),         // 1 GB of pixels from a 1.6 MB file
        black("too-wide.png", 2049, 1),
        black("too-tall.png", 1, 2049),
    };
    for (const std::string& path : cases) {
        ChildLoad load = loadInChild(path);
        EXPECT_TRUE(load.returned) << path << ": blocked, aborted or threw";
        EXPECT_FALSE(load.image) << path;
        EXPECT_LT(load.seconds, 0.5) << path;
        EXPECT_LT(load.grownMb, 16) << path;
        EXPECT_EQ(load.errorOutput, "") << path;
    }
}

TEST_F(ImageTest, ImageAtTheLargestSizeLoads) {
    SetMaskColor(0, 0, 0);
    auto image = LoadImage(black("largest.png", 2048, 2048), masked);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2048);
    EXPECT_EQ(image->height, 2048);
    EXPECT_EQ(alphaAt(*image, 2048 * 2048 - 1), 0);
}

TEST_F(ImageTest, MemoryRunningOutGivesNoImage) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' allocator does not fail softly under a memory limit";
#endif
    // Within the largest file size read, but more than the memory left.
    ChildLoad load = loadInChild(hole("big.png", off_t{60} << 20), std::size_t{16} << 20);
    EXPECT_TRUE(load.returned) << "the load aborted or threw";
    EXPECT_FALSE(load.image);
    EXPECT_EQ(load.errorOutput, "");
}
