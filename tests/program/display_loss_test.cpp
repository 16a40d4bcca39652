// The X server going away under the running program: whatever it was doing, it ends at once,
// says so in one line and fails.

// gtest first: Xlib's macros (None, Bool) break its headers.
#include "tests/program/program_fixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <initializer_list>
#include <random>
#include <stdexcept>

namespace {
enum class Moment { windowShown, firstFrame, settled, keysHeld, stalledInPresent, randomOffsets };

struct Loss {
    const char* name;
    Moment moment;
    int signal; // what ends the server
};

void quietOnLoss(Display*, void*) {}
int quietIOError(Display*) { return 0; }

// Keys held down from a connection of the test's own until the server goes: XTEST lets them go
// when their client leaves. Xlib would end the test process when this connection notices the
// loss; here the loss passes quietly.
class KeysHeldToTheEnd {
  public:
    KeysHeldToTheEnd(const std::string& display, std::initializer_list<KeySym> keys) {
        dpy = XOpenDisplay(display.c_str());
        if (!dpy)
            throw std::runtime_error("cannot connect to " + display);
        previous = XSetIOErrorHandler(quietIOError);
        XSetIOErrorExitHandler(dpy, quietOnLoss, nullptr);
        for (KeySym key : keys)
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, key), True, CurrentTime);
        XSync(dpy, False);
    }
    ~KeysHeldToTheEnd() {
        XCloseDisplay(dpy);
        XSetIOErrorHandler(previous);
    }
    KeysHeldToTheEnd(const KeysHeldToTheEnd&) = delete;
    KeysHeldToTheEnd& operator=(const KeysHeldToTheEnd&) = delete;

  private:
    Display* dpy = nullptr;
    XIOErrorHandler previous = nullptr;
};
} // namespace

class DisplayLossTest : public ProgramTest, public ::testing::WithParamInterface<Loss> {
  protected:
    // The moment comes, the server goes, and the program must end as a user expects to see.
    void loseTheServerAt(Moment moment, double offset);
};

void DisplayLossTest::loseTheServerAt(Moment moment, double offset) {
    bool early = moment == Moment::windowShown || moment == Moment::randomOffsets;
    launch(programPath, {}, !early);
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<KeysHeldToTheEnd> keys;
    switch (moment) {
    case Moment::settled:
        waitUntilSettled();
        break;
    case Moment::keysHeld:
        keys = std::make_unique<KeysHeldToTheEnd>(server->display(),
                                                  std::initializer_list<KeySym>{XK_z, XK_m});
        pause(0.8); // into the auto-repeat
        break;
    case Moment::randomOffsets:
        pause(offset);
        break;
    default:
        break;
    }
    // The driver's own connection must not be there to see the loss: Xlib would end the test.
    x.reset();
    const int signal = GetParam().signal;
    if (moment == Moment::stalledInPresent) {
        // A stopped server leaves the program waiting inside its next buffer swap.
        server->signal(SIGSTOP);
        pause(0.1);
    }
    ASSERT_TRUE(program->running())
        << "the program ended before the server went: " << program->waitEnd(0).text();
    double lost = now();
    server->signal(signal);
    server->signal(SIGCONT);
    Ending end = program->waitEnd(1.0);
    double took = now() - lost;
    ASSERT_TRUE(end.ended) << "still running a second after its X server got " << strsignal(signal);
    EXPECT_TRUE(end.exited && end.exitCode != 0)
        << "expected a non-zero exit status, got " << end.text() << " " << took
        << " s after the server went";
    std::string err = program->errorOutput();
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "expected one line on stderr, got:\n" << err;
    EXPECT_NE(err.find("lost its display"), std::string::npos)
        << "stderr does not say the display was lost:\n"
        << err;
    EXPECT_NE(err.find(server->display()), std::string::npos)
        << "stderr does not name the display " << server->display() << ":\n"
        << err;
}

TEST_P(DisplayLossTest, EndsAtOnceSayingSo) {
    Moment moment = GetParam().moment;
    if (moment != Moment::randomOffsets) {
        loseTheServerAt(moment, 0);
        return;
    }
    // A few ms into the run the program is opening its context, compiling shaders or
    // presenting its first frames.
    std::mt19937 random(static_cast<unsigned>(GetParam().signal));
    std::uniform_real_distribution<double> offset(0, 0.05);
    for (int run = 0; run < 5 && !HasFailure(); ++run) {
        if (run > 0) {
            program.reset();
            server = std::make_unique<Xvfb>();
            x = std::make_unique<XDriver>(server->display());
        }
        double at = offset(random);
        SCOPED_TRACE("server lost " + std::to_string(at * 1000) + " ms after the window showed");
        loseTheServerAt(moment, at);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Losses, DisplayLossTest,
    ::testing::Values(Loss{"windowShownKill", Moment::windowShown, SIGKILL},
                      Loss{"windowShownTerm", Moment::windowShown, SIGTERM},
                      Loss{"firstFrameKill", Moment::firstFrame, SIGKILL},
                      Loss{"firstFrameTerm", Moment::firstFrame, SIGTERM},
                      Loss{"settledKill", Moment::settled, SIGKILL},
                      Loss{"settledTerm", Moment::settled, SIGTERM},
                      Loss{"keysHeldKill", Moment::keysHeld, SIGKILL},
                      Loss{"keysHeldTerm", Moment::keysHeld, SIGTERM},
                      Loss{"stalledInPresentKill", Moment::stalledInPresent, SIGKILL},
                      Loss{"stalledInPresentTerm", Moment::stalledInPresent, SIGTERM},
                      Loss{"randomOffsetsKill", Moment::randomOffsets, SIGKILL},
                      Loss{"randomOffsetsTerm", Moment::randomOffsets, SIGTERM}),
    [](const ::testing::TestParamInfo<Loss>& info) { return info.param.name; });
