// Keys at a change of focus and at the window's opening: every key counts as released and
// pending presses are dropped; a key down at the change counts as released until it is let go
// and pressed again, while a key pressed after the change counts at once.
#include <X11/keysym.h>

#include "tests/program/program_fixture.h"

namespace {
const Keys none{}, zOnly{true, false}, mOnly{false, true};

enum class Then {
    zHeldThrough,      // Z, still down, must count as released until pressed again
    zCounts,           // Z, pressed after the change, must count
    escapeHeldThrough, // Escape, down since before the opening, must not end the program
};

enum class Act {
    launch, // the program started, its window shown with the focus and drawn
    settle, // the drawn bird come down to the floor
    holdZ,  // Z pressed and held long enough to count
    pressZ,
    releaseZ,
    pressEscape,
    away,   // the focus moved to the driver's own window
    back,   // and back to the program's
    freeze, // the program stopped, so what follows reaches it in one batch
    thaw,   // and let go on
    wait,
};

struct Step {
    Act act;
    double seconds = 0; // for wait
};

struct FocusCase {
    const char* name;
    std::vector<Step> before; // up to the change and just after it
    Then then;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

const Step launch{Act::launch}, settle{Act::settle}, holdZ{Act::holdZ}, pressZ{Act::pressZ},
    releaseZ{Act::releaseZ}, pressEscape{Act::pressEscape}, away{Act::away}, back{Act::back},
    freeze{Act::freeze}, thaw{Act::thaw};
Step waitFor(double seconds) { return {Act::wait, seconds}; }

// With no window manager the window takes the focus as it is mapped, as one would give it;
// auto-repeat starts some 0.66 s after a press, and its presses look fresh after a change.
const FocusCase cases[] = {
    {"heldThroughALongAbsence",
     {launch, settle, holdZ, away, waitFor(0.4), back},
     Then::zHeldThrough},
    {"heldThroughABriefAbsence",
     {launch, settle, holdZ, away, waitFor(0.03), back},
     Then::zHeldThrough},
    {"pressedWhileAway",
     {launch, settle, away, waitFor(0.3), pressZ, waitFor(0.3), back},
     Then::zHeldThrough},
    {"heldAsTheWindowOpens", {pressZ, waitFor(0.8), launch}, Then::zHeldThrough},
    {"escapeHeldAsTheWindowOpens", {pressEscape, waitFor(0.8), launch}, Then::escapeHeldThrough},
    {"letGoWhileAway",
     {launch, settle, holdZ, away, waitFor(0.3), releaseZ, waitFor(0.3), back, waitFor(0.5),
      pressZ},
     Then::zCounts},
    {"letGoAndPressedAgainWithTheArrival",
     {launch, settle, holdZ, away, waitFor(0.3), freeze, back, releaseZ, pressZ, thaw},
     Then::zCounts},
    {"pressedWithTheArrival",
     {launch, settle, away, waitFor(0.3), freeze, back, pressZ, thaw},
     Then::zCounts},
};

class FocusTest : public ProgramTest, public ::testing::WithParamInterface<FocusCase> {
  protected:
    void run(const Step& step) {
        switch (step.act) {
        case Act::launch:
            launch();
            break;
        case Act::settle:
            waitUntilSettled();
            break;
        case Act::holdZ:
            x->press(XK_z);
            pause(0.3);
            EXPECT_GT(goodShot("Z held before the change").reading.state.leftcount, 5);
            break;
        case Act::pressZ:
            x->press(XK_z);
            break;
        case Act::releaseZ:
            x->release(XK_z);
            break;
        case Act::pressEscape:
            x->press(XK_Escape);
            break;
        case Act::away:
            x->focus(x->ownWindow());
            break;
        case Act::back:
            x->focus(window);
            break;
        case Act::freeze:
            program->stop();
            break;
        case Act::thaw:
            x->sync();
            program->resume();
            break;
        case Act::wait:
            pause(step.seconds);
            break;
        }
    }

    // Z stays released through auto-repeat; a fresh M counts meanwhile; Z let go and pressed
    // again counts.
    void expectZHeldThrough() {
        // The frame on the screen may still be one drawn before the change was read.
        pause(0.1);
        Shot before = goodShot("just after the change, Z still held");
        ASSERT_EQ(before.reading.state.leftcount, 0) << "Z held through the change counts";
        // Auto-repeat, some 0.66 s after a press, must not count either.
        for (int i = 0; i < 4; ++i) {
            pause(0.2);
            Shot s = goodShot("Z still held");
            expectFollows(before, s, {none}, "Z held through the change");
            ASSERT_EQ(s.reading.state.leftcount, 0) << "Z held through the change counts";
            before = s;
        }
        x->press(XK_m);
        pause(0.3);
        Shot fresh = goodShot("M pressed after the change");
        expectFollows(before, fresh, {none, mOnly}, "M pressed, Z still held");
        EXPECT_EQ(fresh.reading.state.leftcount, 0);
        EXPECT_GT(fresh.reading.state.rightcount, 5) << "a fresh press after the change";
        x->release(XK_m);
        x->release(XK_z);
        pause(0.2);
        Shot let = goodShot("Z let go");
        expectFollows(fresh, let, {mOnly, none}, "Z let go");
        x->press(XK_z);
        pause(0.3);
        Shot again = goodShot("Z pressed again");
        expectFollows(let, again, {none, zOnly}, "Z pressed again");
        EXPECT_GT(again.reading.state.leftcount, 5) << "Z pressed again must count";
        x->release(XK_z);
    }

    void expectEscapeHeldThrough() {
        pause(0.5);
        ASSERT_TRUE(program->running())
            << "Escape held since before the window opened ended the program: "
            << program->waitEnd(0).text();
        x->release(XK_Escape);
        pause(0.2);
        ASSERT_TRUE(program->running())
            << "letting go of Escape ended the program: " << program->waitEnd(0).text();
    }
};
} // namespace

TEST_P(FocusTest, KeyDownAtTheChangeCountsOnlyWhenPressedAgain) {
    for (const Step& step : GetParam().before) {
        run(step);
        ASSERT_FALSE(HasFatalFailure());
    }
    switch (GetParam().then) {
    case Then::zHeldThrough:
        expectZHeldThrough();
        break;
    case Then::zCounts:
        pause(0.4);
        EXPECT_GT(goodShot("Z pressed after the change").reading.state.leftcount, 5)
            << "a press after the change must count";
        x->release(XK_z);
        break;
    case Then::escapeHeldThrough:
        expectEscapeHeldThrough();
        break;
    }
    if (!HasFatalFailure())
        expectEndsOnEscape();
}

INSTANTIATE_TEST_SUITE_P(Changes, FocusTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<FocusCase>& info) {
                             return info.param.name;
                         });
