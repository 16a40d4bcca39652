// "spark.png" beside the binary is loaded at start and never shown: whatever the file is, or
// whether it is there at all, the run is the same.
#include <X11/keysym.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "tests/program/program_fixture.h"
#include "tests/support/big_files.h"
#include "tests/support/black_png.h"

namespace {
// A 2x2 RGB image: white and black pixels.
const std::vector<std::uint8_t> smallPng{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd,
    0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xff, 0xff, 0x3f, 0x03, 0x10, 0x40, 0x28, 0x00, 0x32, 0xdb, 0x05, 0xfb, 0x8a, 0x8b, 0x11,
    0xb4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The small image with a header that claims 60000 x 60000 pixels, its checksum mended.
std::vector<std::uint8_t> lyingPng() {
    std::vector<std::uint8_t> png = smallPng;
    for (int at : {16, 20}) {
        png[at + 2] = 0xea;
        png[at + 3] = 0x60;
    }
    std::uint32_t crc = pngCrc(&png[12], 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

enum class Spark {
    valid,
    missing,
    empty,
    notAnImage,
    truncated,
    lyingHeader,
    unreadable,
    directory,
    fifo,
    hugeFile,
    hugeImage
};

struct SparkCase {
    Spark kind;
    const char* name;
};

// Whether the program's user can open the file: as root the permissions would not stop it,
// so the program then runs as nobody.
bool readableBy(const std::string& path, bool unprivileged) {
    pid_t child = fork();
    if (child == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        std::ifstream in(path, std::ios::binary);
        char c;
        _exit(in && in.read(&c, 1) ? 0 : 1);
    }
    int status;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A run without the file peaks at about 90 MB, most of it the GL driver, and at about 200 MB
// in a sanitizer build.
#ifdef __SANITIZE_ADDRESS__
constexpr double largestPeakMb = 400;
#else
constexpr double largestPeakMb = 200;
#endif

} // namespace

class SparkTest : public ProgramTest, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(SparkTest, RunIsTheSame) {
    TempFolder folder;
    namespace fs = std::filesystem;
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    const std::string binary = folder.path() + "/zelvani";
    fs::copy_file(programPath, binary);
    fs::permissions(binary, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string spark = folder.path() + "/spark.png";
    LaunchOptions options;
    switch (GetParam().kind) {
    case Spark::valid:
        write(spark, smallPng);
        break;
    case Spark::missing:
        break;
    case Spark::empty:
        write(spark, {});
        break;
    case Spark::notAnImage:
        write(spark, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', '\n'});
        break;
    case Spark::truncated:
        write(spark, std::vector<std::uint8_t>(smallPng.begin(), smallPng.begin() + 45));
        break;
    case Spark::lyingHeader:
        write(spark, lyingPng());
        break;
    case Spark::unreadable:
        write(spark, smallPng);
        fs::permissions(spark, fs::perms::none);
        options.asUnprivileged = true;
        ASSERT_FALSE(readableBy(spark, true)) << "the file is readable after all";
        break;
    case Spark::directory:
        fs::create_directory(spark);
        break;
    case Spark::fifo:
        ASSERT_EQ(mkfifo(spark.c_str(), 0644), 0);
        break;
    case Spark::hugeFile:
        EXPECT_TRUE(writeSparseFile(spark, off_t{3} << 30)) << spark;
        break;
    case Spark::hugeImage:
        write(spark, blackPng(16000, 16000));
        break;
    }

    double started = now();
    launch(binary, options);
    ASSERT_FALSE(HasFatalFailure());
    // Without the file the first frame comes about 0.1 s after the start.
    double firstFrame = now() - started;
    EXPECT_LT(firstFrame, 2.0) << "the start-up waited on the image: first frame after "
                               << firstFrame << " s";
    // Every frame read is the model's, frame by frame from the start values, no key held.
    const std::vector<BirdState> resting = restingFromStart(300);
    long last = -1;
    for (double wait : {0.2, 0.6, 0.6}) {
        pause(wait);
        Shot s = goodShot("running");
        long k = std::find(resting.begin(), resting.end(), s.reading.state) - resting.begin();
        EXPECT_LT(k, static_cast<long>(resting.size()))
            << "the frame read is none of the model's first 300 with no key:\n"
            << describe(s.reading.state);
        EXPECT_GT(k, last) << "frames shown out of order";
        last = k;
    }
    double peak = statusMegabytes(std::to_string(program->pid()), "VmHWM:");
    EXPECT_TRUE(peak > 0 && peak < largestPeakMb) << "peak resident " << peak << " MB";
    EXPECT_EQ(program->errorOutput(), "") << "nothing is reported about the image";
    expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(
    Files, SparkTest,
    ::testing::Values(SparkCase{Spark::valid, "valid"}, SparkCase{Spark::missing, "missing"},
                      SparkCase{Spark::empty, "empty"}, SparkCase{Spark::notAnImage, "notAnImage"},
                      SparkCase{Spark::truncated, "truncated"},
                      SparkCase{Spark::lyingHeader, "lyingHeader"},
                      SparkCase{Spark::unreadable, "unreadable"},
                      SparkCase{Spark::directory, "directory"}, SparkCase{Spark::fifo, "fifo"},
                      SparkCase{Spark::hugeFile, "hugeFile"},
                      SparkCase{Spark::hugeImage, "hugeImage"}),
    [](const ::testing::TestParamInfo<SparkCase>& info) { return info.param.name; });
