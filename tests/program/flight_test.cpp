// The bird as the player sees it: the first frame, settling, flapping one wing and both, and
// the flap keys by their places. Every frame read back must follow from the one before
// under the model, with the keys that were held.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

#include "tests/program/program_fixture.h"

namespace {
const Keys none{}, zOnly{true, false}, mOnly{false, true}, both{true, true};

bool whole(float v) { return v == static_cast<float>(static_cast<long>(v)); }
} // namespace

// The first frame the program presents must be seen. Let run a millisecond at a time, the
// program is caught while its window shows the black of its opening; then it runs freely
// and is stopped as soon as the window lights up, a frame period before the next swap.
// Stepping on would not do: held stopped, its pacing sleep runs out, and one slow step can
// then hold two swaps.
TEST_F(ProgramTest, FirstFrameShowsTheStartValuesThenTheBirdSettles) {
    program = std::make_unique<Program>(programPath, server->display());
    program->stop();
    double deadline = now() + 20;
    Capture opening;
    while (opening.empty() && now() < deadline && program->running()) {
        program->resume();
        pause(0.001);
        program->stop();
        if (!window)
            window = x->findWindow(windowTitle, 0);
        if (window)
            opening = x->capture(window);
    }
    ASSERT_FALSE(opening.empty()) << "no window titled \"" << windowTitle << "\" could be read; "
                                  << programState();
    ASSERT_TRUE(opening.allBlack()) << "the window never showed the black of its opening";

    // The overlay's first row, "X: 320.000000" at the top-left corner, is lit from the first
    // frame on; so small a capture takes a fraction of a millisecond.
    const int rowWidth = 13 * 8, rowHeight = 10;
    program->resume();
    Capture first;
    while (first.empty() && now() < deadline && program->running()) {
        if (!x->capture(window, 0, 0, rowWidth, rowHeight).allBlack()) {
            program->stop();
            first = x->capture(window);
        }
    }
    ASSERT_FALSE(first.empty()) << "no frame was drawn; " << programState();

    Reading r = readFrame(first);
    const std::vector<std::string> rows{"X: 320.000000",
                                        "Y: 480.000000",
                                        "Target Y: 480.000000",
                                        "Leftwing: 480.000000",
                                        "Right wing: 480.000000",
                                        "Target left: 480.000000",
                                        "Target right: 480.000000",
                                        "Leftcount: 0.00000000",
                                        "Right count: 0.00000000",
                                        "Leftcount T: 0.00000000",
                                        "Right count T: 0.00000000",
                                        "0.00000000",
                                        "",
                                        "",
                                        "Z and M to flap your wings."};
    for (int i = 0; i < overlayRowCount; ++i)
        EXPECT_EQ(r.rows[i], rows[i]) << "first frame, overlay row at y " << overlayRowY[i];
    EXPECT_EQ(r.state.fatigue, 0) << "first frame: no fatigue bar";
    for (const std::string& p : r.problems)
        ADD_FAILURE() << "first frame: " << p;
    // Only the head (y 472 to 479) and the top of the spine (from 470, 1 pixel wide in this
    // frame) are inside the window, at the bottom centre.
    for (int y = 147; y < 480; ++y)
        for (int x0 = 0; x0 < 640; ++x0) {
            bool hint = y >= 460 && y < 476 && x0 < 27 * 8;
            if (first.white(x0, y) && !hint) {
                EXPECT_TRUE(x0 >= 316 && x0 <= 323 && y >= 470)
                    << "first frame: lit pixel (" << x0 << ", " << y << ") outside the head and "
                    << "the top of the spine";
            }
        }
    for (auto [px, py] : {std::pair{317, 475}, {322, 475}, {320, 472}, {320, 479}, {320, 471}})
        EXPECT_TRUE(first.white(px, py))
            << "first frame: head or spine pixel (" << px << ", " << py << ") not lit";
    for (auto [px, py] : {std::pair{319, 471}, {321, 471}})
        EXPECT_FALSE(first.white(px, py))
            << "first frame: the spine is wider than 1 pixel at (" << px << ", " << py << ")";

    // From there on, every frame read is one of the model's with no key held.
    program->resume();
    // Enough frames for a slow reader (a sanitizer build) to stay within them.
    const std::vector<BirdState> resting = restingFromStart(2000);
    int firstFrame = -1, lastFrame = -1;
    double firstTime = 0, lastTime = 0;
    float previousTarget = 481;
    for (int i = 0; i < 25; ++i) {
        pause(0.06);
        Shot s = goodShot("settling");
        auto k = std::find(resting.begin(), resting.end(), s.reading.state) - resting.begin();
        ASSERT_LT(k, static_cast<long>(resting.size()))
            << "settling: the frame read is none of the model's first 2000 with no key:\n"
            << describe(s.reading.state) << "\n"
            << programState();
        EXPECT_GT(k, lastFrame) << "frames shown out of order";
        if (firstFrame < 0) {
            firstFrame = static_cast<int>(k);
            firstTime = s.image.time;
        }
        lastFrame = static_cast<int>(k);
        lastTime = s.image.time;
        if (k <= 59) {
            EXPECT_LT(s.reading.state.targetcenter, previousTarget) << "the drawn bird must rise";
            previousTarget = s.reading.state.targetcenter;
        }
    }
    double rate = (lastFrame - firstFrame) / (lastTime - firstTime);
    EXPECT_GE(rate, 48) << "frames per second while settling";
    EXPECT_LE(rate, 61.5) << "frames per second while settling";

    Shot settled = goodShot("settled");
    const BirdState& s = settled.reading.state;
    EXPECT_EQ(s.centery, 439);
    EXPECT_EQ(s.Leftwing, 439);
    EXPECT_EQ(s.rightwing, 439);
    EXPECT_FALSE(settled.reading.leftMessage() || settled.reading.rightMessage());
    // From the second frame on the body lines are 3 pixels wide: the spine below the body.
    int sx = static_cast<int>(s.centerx), sy = static_cast<int>(s.targetcenter + 0.5) + 20;
    for (int dx : {-1, 0, 1})
        EXPECT_TRUE(settled.image.white(sx + dx, sy))
            << "spine not 3 pixels wide at (" << sx + dx << ", " << sy << ")";
    expectEndsOnEscape();
}

// Z alone counts up to 35 and cannot lift the bird from the floor.
TEST_F(ProgramTest, ZHeldAloneCountsTo35WithoutLift) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    waitUntilSettled();
    Shot before = goodShot("at rest");
    x->press(XK_z);
    float count = 0;
    for (int i = 0; i < 20; ++i) {
        pause(0.05);
        Shot s = goodShot("Z held");
        expectFollows(before, s, i == 0 ? std::vector<Keys>{none, zOnly} : std::vector{zOnly},
                      "Z held");
        const BirdState& b = s.reading.state;
        EXPECT_TRUE(whole(b.leftcount) && b.leftcount >= count && b.leftcount <= 35)
            << "Leftcount after " << count << ": " << b.leftcount;
        count = b.leftcount;
        EXPECT_EQ(b.rightcount, 0);
        EXPECT_EQ(b.centery, 439) << "Z alone lifted the bird";
        EXPECT_EQ(b.centerx, 320) << "Z alone pushed the bird";
        EXPECT_EQ(b.Leftwing, 439);
        before = s;
    }
    EXPECT_EQ(count, 35) << "Leftcount after a second of Z held";
    x->release(XK_z);
    pause(0.1);
    Shot released = goodShot("Z released");
    expectFollows(before, released, {zOnly, none}, "Z released");
    EXPECT_EQ(released.reading.state.leftcount, 0);
    expectEndsOnEscape();
}

// Both keys raise the wings while fatigue is below 85; the bird rises, the bar grows, and the
// raise stops and resumes with the fatigue. Let go, the wings float above the falling body
// for a while, the bird comes back to the floor and the bar decays to nothing.
TEST_F(ProgramTest, BothKeysRaiseTheBirdUntilTiredAndReleasedItFallsBack) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    waitUntilSettled();
    Shot before = goodShot("at rest");
    x->queue(XK_z, true);
    x->queue(XK_m, true);
    x->flush();
    std::vector<bool> raised; // per frame with both keys seen: were the wings raised
    float lowestY = 439;
    int mostFatigue = 0;
    for (int i = 0; i < 30; ++i) {
        pause(0.1);
        Shot s = goodShot("Z and M held");
        BirdState state = before.reading.state;
        Match m = expectFollows(
            before, s, i == 0 ? std::vector<Keys>{none, both} : std::vector{both}, "Z and M held");
        for (int f = 0; f < m.frames; ++f) {
            if (m.keys[f].z && m.keys[f].m)
                raised.push_back(state.fatigue < 85);
            state = m.path[f];
            lowestY = std::min(lowestY, state.centery);
            mostFatigue = std::max(mostFatigue, state.fatigue);
        }
        before = s;
    }
    EXPECT_LE(lowestY, 400) << "the bird did not rise";
    EXPECT_GE(mostFatigue, 138) << "the fatigue bar did not grow to its top";
    int stops = 0, resumes = 0;
    for (std::size_t f = 1; f < raised.size(); ++f) {
        stops += raised[f - 1] && !raised[f];
        resumes += !raised[f - 1] && raised[f];
    }
    EXPECT_TRUE(!raised.empty() && raised.front())
        << "the first frame with both keys raised nothing";
    EXPECT_GE(stops, 2) << "the raise must stop each time fatigue reaches 85";
    EXPECT_GE(resumes, 1) << "the raise must resume once fatigue falls below 85";

    x->queue(XK_z, false);
    x->queue(XK_m, false);
    x->flush();
    int withMessages = 0, fallingWithMessages = 0;
    for (int i = 0; i < 30; ++i) {
        pause(0.1);
        Shot s = goodShot("released");
        expectFollows(before, s, i == 0 ? std::vector<Keys>{both, none} : std::vector{none},
                      "released");
        const Reading& r = s.reading;
        if (r.leftMessage() && r.rightMessage()) {
            ++withMessages;
            fallingWithMessages += r.state.centery > before.reading.state.centery;
        }
        before = s;
    }
    EXPECT_GT(withMessages, 0) << "no frame showed both flap messages after the release";
    EXPECT_GT(fallingWithMessages, 0) << "the body never fell while the wings were above it";
    const BirdState& last = before.reading.state;
    EXPECT_EQ(last.centery, 439) << "three seconds after the release";
    EXPECT_EQ(last.fatigue, 0) << "three seconds after the release";
    EXPECT_FALSE(before.reading.leftMessage() || before.reading.rightMessage());
    expectEndsOnEscape();
}

// A letter's code names its place on a US keyboard: under a French layout the key in the
// place of Z types "w" and still flaps the left wing; Shift held with Z changes nothing.
TEST_F(ProgramTest, FlapKeysAreKeyPlacesWhateverTheLayoutAndShift) {
    const KeyCode zPlace = x->code(XK_z); // Xvfb starts with a US layout
    std::string setLayout = "setxkbmap -display " + server->display() + " fr";
    ASSERT_EQ(std::system(setLayout.c_str()), 0) << setLayout;
    launch();
    ASSERT_FALSE(HasFatalFailure());
    waitUntilSettled();
    x->pressCode(zPlace);
    pause(0.3);
    Shot french = goodShot("the Z place held under a French layout");
    EXPECT_GT(french.reading.state.leftcount, 5) << "the key in the place of Z";
    EXPECT_EQ(french.reading.state.rightcount, 0);
    x->releaseCode(zPlace);
    x->press(XK_Shift_L);
    x->pressCode(zPlace);
    pause(0.3);
    Shot shifted = goodShot("Shift and the Z place held");
    EXPECT_GT(shifted.reading.state.leftcount, 5) << "Shift held with Z";
    x->releaseCode(zPlace);
    x->release(XK_Shift_L);
    expectEndsOnEscape();
}
