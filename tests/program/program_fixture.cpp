/*
 * Runs the program on a private X server and judges it by its pictures. SetUp opens the server and
 * the driver, and launch must then start the program and find its window before a shot can be
 * taken. Each shot is a capture plus its reading, and expectFollows checks two of them, the
 * earlier first, against the model. Failure messages carry the program's ending and stderr.
 */
#include "tests/program/program_fixture.h"

#include <X11/keysym.h>

#include <cmath>

namespace {
constexpr double framesPerSecond = 60;
// Counts across all tests in the process, so two bad shots in one test get different file names.
int savedShots = 0;
} // namespace

// Call only while a test runs, since the test info is null otherwise. Parameterized names hold
// slashes: "A/B.C/d" becomes "A_B.C_d", not a path into folders.
std::string keptFileName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

void ProgramTest::SetUp() {
    server = std::make_unique<Xvfb>();
    x = std::make_unique<XDriver>(server->display());
}

void ProgramTest::TearDown() {
    if (x)
        x->releaseAll();
    // The program and the driver both use the server, so it goes last.
    program.reset();
    x.reset();
    server.reset();
}

// A failed ASSERT returns from here only; the calling test goes on unless it checks for the
// failure.
void ProgramTest::launch(const std::string& binary, const LaunchOptions& options, bool untilDrawn) {
    program = std::make_unique<Program>(binary, server->display(), options);
    window = x->findWindow(windowTitle, 15);
    ASSERT_NE(window, 0u) << "no window titled \"" << windowTitle << "\" appeared; "
                          << programState();
    // With no window manager the window takes the focus itself when it is mapped.
    double deadline = now() + 5;
    while (x->focused() != window && now() < deadline)
        pause(0.01);
    ASSERT_EQ(x->focused(), window)
        << "the program's window never got the input focus; " << programState();
    if (!untilDrawn)
        return;
    // The window shows the black of its opening until the first frame is presented.
    deadline = now() + 10;
    while (x->capture(window).allBlack() && now() < deadline)
        pause(0.005);
    ASSERT_FALSE(x->capture(window).allBlack())
        << "the program never drew a frame; " << programState();
}

ProgramTest::Shot ProgramTest::shot() {
    Shot s;
    s.image = x->capture(window);
    s.reading = readFrame(s.image);
    return s;
}

// The check does not stop the test, so the shot comes back even when it reads badly.
ProgramTest::Shot ProgramTest::goodShot(const char* when) {
    Shot s = shot();
    if (!s.reading.complete || !s.reading.problems.empty()) {
        // Kept beside the test for a look at what was on the screen.
        s.image.savePpm(keptFileName() + "." + std::to_string(++savedShots) + ".ppm");
    }
    std::string problems;
    for (const std::string& p : s.reading.problems)
        problems += "  " + p + "\n";
    EXPECT_TRUE(s.reading.complete && s.reading.problems.empty())
        << when << ": the frame does not read back as it must:\n"
        << problems << "rows read:\n"
        << s.reading.text() << programState();
    return s;
}

Match ProgramTest::expectFollows(const Shot& before, const Shot& after,
                                 const std::vector<Keys>& phases, const char* when) {
    // For example, 0.26 s is 15.6 frames, rounded up to 16, so the limit is 19.
    double elapsed = after.image.time - before.image.time;
    // A frame presented just after the first capture and one just before the second.
    int limit = static_cast<int>(std::ceil(elapsed * framesPerSecond)) + 3;
    Match m = follow(before.reading.state, after.reading.state, phases, limit);
    EXPECT_GE(m.frames, 0) << when << ": the frame read after " << elapsed
                           << " s does not follow from the one before within " << limit
                           << " frames of the model; " << m.closest
                           << "\nbefore: " << describe(before.reading.state)
                           << "\nafter:  " << describe(after.reading.state) << "\n"
                           << programState();
    return m;
}

std::string ProgramTest::programState() {
    if (!program)
        return "the program was never started";
    return programState(program->ending());
}

// Needs a launched program, as the pointer is used unchecked.
std::string ProgramTest::programState(const Ending& end) {
    std::string errors = program->errorOutput();
    return "the program: " + end.text() + "; its stderr " +
           (errors.empty() ? "is empty" : "says:\n" + errors);
}

// A fixed wait, with no look at the screen: 1.2 s is 72 frames at 60 a second, 13 more than
// needed.
void ProgramTest::waitUntilSettled() {
    // 59 frames bring the drawn bird from the bottom edge to the floor.
    pause(1.2);
}

void ProgramTest::expectEndsOnEscape() {
    x->tap(XK_Escape);
    Ending end = program->waitEnd(3);
    EXPECT_TRUE(end.ended && end.exited && end.exitCode == 0)
        << "after Escape: expected exit status 0; " << programState(end);
}
