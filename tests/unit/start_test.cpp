#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

#include "app/app.h"
#include "bird/state.h"
#include "platform/platform.h"
#include "scenery/scenery.h"
#include "tests/support/recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the start-up in a fresh folder, with or without a loadable "spark.png", and ends the
// loop at its first test, after noting the bird state the first frame would show.
struct StartTest : ::testing::Test {
    std::optional<TempFolder> folder{std::in_place, "start-test"};
    std::string previous;
    std::vector<double> seen; // the state at the loop's first test

    void SetUp() override {
        recorder::reset();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous = cwd;
        ASSERT_EQ(chdir(folder->path().c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(previous.c_str()), 0);
        recorder::reset();
    }
    void writeSpark() {
        const unsigned char pixels[] = {0, 0, 0, 255, 255, 255};
        ASSERT_NE(stbi_write_png("spark.png", 2, 1, 3, pixels, 6), 0);
    }
    void start() {
        recorder::setScript([this](KeyTable& keys) {
            if (seen.empty()) {
                seen = {centerx,    centery,    targetcenter, Leftwing,
                        rightwing,  targetleft, targetright,  leftcount,
                        rightcount, leftcountt, rightcountt,  double(fatigue)};
                keys.press(keyEscape);
            }
        });
        EXPECT_EQ(programStart(), 0);
    }
};
} // namespace

TEST_F(StartTest, OpensTheTitledWindowThenSelectsAdditiveBlendThenRunsTheLoop) {
    start();
    std::vector<Call> calls = recorder::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (Call{"initPlatform", {}, ""}));
    EXPECT_EQ(calls[1], (Call{"Graphics", {640, 480, 0, 60, 0}, "Zelvani bird flap test"}));
    EXPECT_EQ(calls[2], (Call{"SetBlend", {4}, ""}));
    EXPECT_EQ(calls[3], (Call{"KeyHit", {keyEscape}, ""}));
}

TEST_F(StartTest, TheFirstFrameSeesTheStartValues) {
    start();
    const std::vector<double> expected = {320, 480, 480, 480, 480, 480, 480, 0, 0, 0, 0, 0};
    EXPECT_EQ(seen, expected) << "centerx, centery, targetcenter, Leftwing, rightwing, "
                                 "targetleft, targetright, leftcount, rightcount, leftcountt, "
                                 "rightcountt, fatigue";
}

TEST_F(StartTest, WithoutSparkTheImageHandleIsZeroAndTheListsAreEmpty) {
    start();
    EXPECT_EQ(cloudimg, 0);
    for (const auto& list : {cloudList, speckList, featherList}) {
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsEmpty());
    }
    EXPECT_NE(cloudList, speckList);
    EXPECT_NE(speckList, featherList);
}

// The handle table must be fresh for the image to get the first handle: a child process.
TEST_F(StartTest, ALoadableSparkGetsTheFirstHandle) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    writeSpark();
    EXPECT_EXIT(
        {
            start();
            int status = cloudimg == 1 && cloudList->IsEmpty() ? 0 : 1;
            // std::exit passes over the fixture's end, which would remove the child's folder.
            TearDown();
            folder.reset();
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}
