// The window the program opens, what ends it and what does not.
#include <X11/keysym.h>
#include <signal.h>
#include <sys/stat.h>

#include <random>

#include "tests/program/program_fixture.h"

TEST_F(ProgramTest, WindowIsTitledFixedSizeAndCentred) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(x->wmName(window), windowTitle);
    EXPECT_EQ(x->netWmName(window), windowTitle);
    Geometry g = x->geometry(window), screen = x->screen();
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    EXPECT_EQ(g.x, (screen.width - 640) / 2) << "screen " << screen.width << "x" << screen.height;
    EXPECT_EQ(g.y, (screen.height - 480) / 2) << "screen " << screen.width << "x" << screen.height;
    // Not resizable: the window asks for one size as both its least and its largest.
    SizeHints h = x->normalHints(window);
    EXPECT_TRUE(h.hasMin && h.hasMax) << "WM_NORMAL_HINTS without a minimum and a maximum size";
    EXPECT_EQ(h.minWidth, 640);
    EXPECT_EQ(h.minHeight, 480);
    EXPECT_EQ(h.maxWidth, 640);
    EXPECT_EQ(h.maxHeight, 480);
    expectEndsOnEscape();
}

// The close button only raises a request nobody reads: the window stays and the loop goes on.
TEST_F(ProgramTest, CloseRequestLeavesTheLoopRunning) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    Shot before = goodShot("before the close request");
    x->requestClose(window);
    pause(0.4);
    x->requestClose(window);
    pause(0.4);
    ASSERT_TRUE(program->running())
        << "the program ended on a close request: " << program->waitEnd(0).text();
    EXPECT_TRUE(x->viewable(window)) << "the window is no longer shown";
    Shot after = goodShot("after two close requests");
    Match m = expectFollows(before, after, {Keys{}}, "across the close requests");
    EXPECT_GE(m.frames, 30) << "the loop did not go on at its pace: " << m.frames << " frames in "
                            << after.image.time - before.image.time << " s";
    expectEndsOnEscape();
}

enum class EscapeWay { tapped, held, betweenFrames, duringKeyTraffic };

class EscapeTest : public ProgramTest, public ::testing::WithParamInterface<EscapeWay> {};

// Escape ends the program with status 0 however it is pressed.
TEST_P(EscapeTest, EndsWithStatusZero) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    pause(0.3);
    ASSERT_TRUE(program->running());
    double pressed = 0;
    switch (GetParam()) {
    case EscapeWay::tapped:
        x->press(XK_Escape);
        pressed = now();
        pause(0.05);
        x->release(XK_Escape);
        break;
    case EscapeWay::held: {
        x->press(XK_Escape);
        pressed = now();
        // Held down, it ends the loop at the first test after the press.
        Ending end = program->waitEnd(1.5);
        EXPECT_TRUE(x->held(XK_Escape));
        x->release(XK_Escape);
        EXPECT_TRUE(end.ended && end.exited && end.exitCode == 0)
            << "Escape held: expected exit status 0, got " << end.text();
        return;
    }
    case EscapeWay::betweenFrames:
        // Stopped, the program sees the press and the release together at its next query.
        program->stop();
        x->tap(XK_Escape);
        x->sync();
        pause(0.05);
        pressed = now();
        program->resume();
        break;
    case EscapeWay::duringKeyTraffic: {
        std::mt19937 random(7);
        double start = now();
        bool escapeDown = false;
        while (now() - start < 1.0 && program->running()) {
            for (int i = 0; i < 20; ++i)
                x->toggle(random() % 2 ? XK_z : XK_m);
            x->flush();
            if (!escapeDown && now() - start > 0.4) {
                x->press(XK_Escape);
                pressed = now();
                escapeDown = true;
            }
            pause(0.002);
        }
        x->releaseAll();
        break;
    }
    }
    Ending end = program->waitEnd(1.5);
    EXPECT_TRUE(end.ended && end.exited && end.exitCode == 0)
        << "expected exit status 0 soon after Escape, got " << end.text() << " " << now() - pressed
        << " s after the press";
}

INSTANTIATE_TEST_SUITE_P(Ways, EscapeTest,
                         ::testing::Values(EscapeWay::tapped, EscapeWay::held,
                                           EscapeWay::betweenFrames, EscapeWay::duringKeyTraffic),
                         [](const ::testing::TestParamInfo<EscapeWay>& info) {
                             switch (info.param) {
                             case EscapeWay::tapped:
                                 return "tapped";
                             case EscapeWay::held:
                                 return "held";
                             case EscapeWay::betweenFrames:
                                 return "betweenFrames";
                             default:
                                 return "duringKeyTraffic";
                             }
                         });

class SignalTest : public ProgramTest, public ::testing::WithParamInterface<int> {};

// Ctrl-C and kill still end the process, though the program reads no quit request.
TEST_P(SignalTest, EndsTheProcess) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    pause(0.3);
    program->signal(GetParam());
    Ending end = program->waitEnd(3);
    EXPECT_TRUE(end.ended) << "signal " << GetParam() << " (" << strsignal(GetParam())
                           << ") did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

enum class NoDisplay { unset, serverNotRunning };

class NoDisplayTest : public ProgramTest, public ::testing::WithParamInterface<NoDisplay> {};

// Without a display the program cannot show a window: it says so in one line and fails.
TEST_P(NoDisplayTest, SaysWhyAndFails) {
    LaunchOptions options;
    if (GetParam() == NoDisplay::unset) {
        options.withDisplay = false;
    } else {
        int n = 4000;
        struct stat st;
        while (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0 ||
               stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
            ++n;
        options.displayName = ":" + std::to_string(n);
    }
    Program run(programPath(), server->display(), options);
    Ending end = run.waitEnd(10);
    ASSERT_TRUE(end.ended) << "the program kept running with no display to show its window on";
    EXPECT_TRUE(end.exited && end.exitCode != 0)
        << "expected a non-zero exit status, got " << end.text();
    std::string err = run.errorOutput();
    ASSERT_FALSE(err.empty()) << "nothing on stderr";
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "expected one line on stderr, got:\n" << err;
    const std::string says = "cannot open its window";
    std::size_t at = err.find(says);
    ASSERT_NE(at, std::string::npos) << "stderr does not say \"" << says << "\":\n" << err;
    std::string why = err.substr(at + says.size());
    EXPECT_GT(why.find_first_not_of(":- \n"), 0u) << "stderr does not say why:\n" << err;
    EXPECT_NE(why.find_first_not_of(":- \n"), std::string::npos) << "stderr does not say why:\n"
                                                                 << err;
    EXPECT_EQ(run.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplayTest,
                         ::testing::Values(NoDisplay::unset, NoDisplay::serverNotRunning),
                         [](const ::testing::TestParamInfo<NoDisplay>& info) {
                             return info.param == NoDisplay::unset ? "unset" : "serverNotRunning";
                         });

// A press of Escape followed by a change of focus before the loop looks is dropped.
TEST_F(ProgramTest, EscapeFollowedByAFocusChangeIsDropped) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    pause(0.3);
    program->stop();
    x->tap(XK_Escape);
    x->focus(x->ownWindow());
    program->resume();
    pause(0.5);
    EXPECT_TRUE(program->running()) << "Escape ended the program though the focus went after it: "
                                    << program->waitEnd(0).text();
    x->focus(window);
    pause(0.3);
    expectEndsOnEscape();
}
