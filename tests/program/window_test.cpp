// The window the program opens, what ends it and what does not.
#include <X11/keysym.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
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

// XDG_RUNTIME_DIR, where libwayland looks for a compositor's socket.
enum class RuntimeFolder { unset, empty, deadSocket };

// A display name that no server uses: neither a socket nor a lock file.
std::string freeXDisplay() {
    int n = 4000;
    struct stat st;
    while (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0 ||
           stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
        ++n;
    return ":" + std::to_string(n);
}

// The environment a run gets: the display names and the runtime folder, as they are set.
class DisplayEnvironment {
  public:
    DisplayEnvironment(bool freeX, bool waylandNamed, RuntimeFolder runtime) {
        if (freeX)
            options.displayName = xName = freeXDisplay();
        else
            options.withDisplay = false;
        options.environment.emplace_back("WAYLAND_DISPLAY", waylandNamed ? "wayland-0" : "");
        options.environment.emplace_back("XDG_RUNTIME_DIR",
                                         runtime == RuntimeFolder::unset ? "" : folder.path());
        // A socket file left by a compositor that is gone: connecting to it is refused.
        if (runtime == RuntimeFolder::deadSocket) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::string path = folder.path() + "/wayland-0";
            std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
                << "cannot make the socket " << path;
            close(fd);
        }
    }
    LaunchOptions options;
    std::string xName; // the free X display named, if any

  private:
    TempFolder folder;
};

struct NoDisplay {
    const char* name;
    bool freeX;        // DISPLAY names a display no server runs on; otherwise it is unset
    bool waylandNamed; // WAYLAND_DISPLAY names wayland-0, which no compositor serves
    RuntimeFolder runtime;
    const char* why; // after "cannot open its window: "; "%X" stands for the X display
};

class NoDisplayTest : public ProgramTest, public ::testing::WithParamInterface<NoDisplay> {};

// Without a display the program cannot show a window: it says which in one line and fails.
TEST_P(NoDisplayTest, SaysWhyAndFails) {
    const NoDisplay& c = GetParam();
    DisplayEnvironment environment(c.freeX, c.waylandNamed, c.runtime);
    ASSERT_FALSE(HasFatalFailure());
    Program run(programPath, server->display(), environment.options);
    Ending end = run.waitEnd(10);
    ASSERT_TRUE(end.ended) << "the program kept running with no display to show its window on";
    EXPECT_TRUE(end.exited && end.exitCode != 0)
        << "expected a non-zero exit status, got " << end.text();
    std::string why = c.why;
    if (std::size_t at = why.find("%X"); at != std::string::npos)
        why.replace(at, 2, environment.xName);
    std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    EXPECT_EQ(run.errorOutput(), name + ": cannot open its window: " + why + "\n");
    EXPECT_EQ(run.standardOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplayTest,
    ::testing::Values(
        NoDisplay{"unset", false, false, RuntimeFolder::unset, "no display (DISPLAY is not set)"},
        NoDisplay{"serverNotRunning", true, false, RuntimeFolder::unset,
                  "cannot connect to X display %X"},
        NoDisplay{"waylandOnly", false, true, RuntimeFolder::empty,
                  "cannot connect to Wayland display wayland-0"},
        NoDisplay{"waylandOnlyNoRuntimeFolder", false, true, RuntimeFolder::unset,
                  "cannot connect to Wayland display wayland-0 (XDG_RUNTIME_DIR is not set)"},
        NoDisplay{"waylandSocketDead", false, true, RuntimeFolder::deadSocket,
                  "cannot connect to Wayland display wayland-0"},
        NoDisplay{"serverNotRunningWaylandSocketDead", true, true, RuntimeFolder::deadSocket,
                  "cannot connect to X display %X nor to Wayland display wayland-0"}),
    [](const ::testing::TestParamInfo<NoDisplay>& info) { return info.param.name; });

class StaleWaylandTest : public ProgramTest, public ::testing::WithParamInterface<RuntimeFolder> {};

// A Wayland display named but gone, beside a working X display: the program just runs, quietly.
TEST_P(StaleWaylandTest, RunsOnTheXDisplayQuietly) {
    DisplayEnvironment environment(false, true, GetParam());
    environment.options.withDisplay = true;
    ASSERT_FALSE(HasFatalFailure());
    launch(programPath, environment.options);
    ASSERT_FALSE(HasFatalFailure());
    expectEndsOnEscape();
    EXPECT_EQ(program->errorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Folders, StaleWaylandTest,
                         ::testing::Values(RuntimeFolder::unset, RuntimeFolder::deadSocket),
                         [](const ::testing::TestParamInfo<RuntimeFolder>& info) {
                             return info.param == RuntimeFolder::unset ? "noRuntimeFolder"
                                                                       : "socketDead";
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
