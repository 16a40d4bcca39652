// What every whole-program test starts from: a private Xvfb, whatever DISPLAY says, a
// driver connected to it, and the program started on it with its window found.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/program/frame_reader.h"
#include "tests/program/trajectory.h"
#include "tests/program/x_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xserver.h"

inline const std::string programPath = ZELVANI_PROGRAM; // the binary under test, from the build
inline const std::string windowTitle = "Zelvani bird flap test";
// The running test's name as a file name, for what a failure keeps beside the test.
std::string keptFileName();

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;    // the server and the driver; no program yet
    void TearDown() override; // every key released, the program killed if still running

    // Starts the program and waits until its window is shown and has the focus, and then,
    // unless told otherwise, until the first frame has been drawn.
    void launch(const std::string& binary, const LaunchOptions& options = {},
                bool untilDrawn = true);
    void launch() { launch(programPath); }

    struct Shot {
        Capture image;
        Reading reading;
    };
    Shot shot(); // captures the window and reads it back
    // A shot that must read back in full and agree with itself.
    Shot goodShot(const char* when);

    // The later shot must follow from the earlier under the model with these keys, at the
    // program's pace; returns the frames between them (-1 after a failure).
    Match expectFollows(const Shot& before, const Shot& after, const std::vector<Keys>& phases,
                        const char* when);

    // For failure messages: whether the program still runs or how it ended, and its stderr.
    std::string programState();
    std::string programState(const Ending& end); // an ending already waited for

    // Waits until the drawn bird has come down from the bottom edge and rests on the floor.
    void waitUntilSettled();
    // Escape tapped, and the program must end with status 0.
    void expectEndsOnEscape();

    std::unique_ptr<Xvfb> server;
    std::unique_ptr<XDriver> x;
    std::unique_ptr<Program> program;
    Window window = 0;
};
