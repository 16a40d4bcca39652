// Thousands of Z and M presses and releases a second, with the focus going away and coming
// back between them, for half a minute: the program keeps its pace, every frame read stays
// within the model's ranges, and Escape still ends it.
#include <X11/keysym.h>

#include <fstream>
#include <random>

#include "tests/program/program_fixture.h"

namespace {
bool whole(float v) { return v == static_cast<float>(static_cast<long>(v)); }

// What the model keeps between frames, whatever the keys did.
std::string outOfRange(const BirdState& s) {
    std::string out;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            out += std::string(out.empty() ? "" : ", ") + what;
    };
    check(whole(s.centery) && s.centery >= 64 && s.centery <= 439, "Y whole in 64..439");
    check(s.centerx >= 65 && s.centerx <= 575, "X in 65..575");
    check(whole(s.leftcount) && s.leftcount >= 0 && s.leftcount <= 35, "Leftcount whole 0..35");
    check(whole(s.rightcount) && s.rightcount >= 0 && s.rightcount <= 35,
          "Right count whole 0..35");
    check(s.Leftwing == s.rightwing, "wings equal");
    check(s.targetleft == s.targetright, "target wings equal");
    check(s.leftcountt > -0.6f && s.leftcountt <= 35, "Leftcount T in -0.6..35");
    check(s.rightcountt > -0.6f && s.rightcountt <= 35, "Right count T in -0.6..35");
    check(s.fatigue >= 0 && s.fatigue <= 138, "fatigue bar 0..138");
    return out;
}

// A frame that read back wrongly, kept beside the test as a picture and its reading, so that
// a rare fault leaves its evidence.
void keepFrame(const Capture& image, const Reading& reading, const std::string& range, double at) {
    char when[32];
    std::snprintf(when, sizeof when, "%.2fs", at);
    const std::string name = keptFileName() + ".at-" + when;
    image.savePpm(name + ".ppm");
    std::ofstream text(name + ".txt");
    for (const std::string& p : reading.problems)
        text << p << "\n";
    if (!range.empty())
        text << "out of range: " << range << "\n";
    text << "rows read:\n" << reading.text() << describe(reading.state) << "\n";
}
} // namespace

TEST_F(ProgramTest, KeyStormKeepsThePaceAndTheRanges) {
    launch();
    ASSERT_FALSE(HasFatalFailure());
    pause(0.5);
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> focusGap(0.02, 0.2);
    const double length = 30;
    const double start = now();
    double nextShot = start + 0.25, nextFocus = start + focusGap(random);
    bool onProgram = true;
    long events = 0, focusChanges = 0, shots = 0, changes = 0;
    std::vector<std::string> faults;
    // Frames are counted only while the overlay is watched, not while a whole frame is read.
    Capture lastPart = x->capture(window, 0, 20, 200, 40);
    double watchedSince = lastPart.time, watched = 0;
    while (now() - start < length) {
        for (int i = 0; i < 8; ++i)
            x->toggle(random() % 2 ? XK_z : XK_m);
        x->flush();
        events += 8;
        if (now() >= nextFocus) {
            onProgram = !onProgram;
            x->focus(onProgram ? window : x->ownWindow());
            ++focusChanges;
            nextFocus = now() + focusGap(random);
        }
        // Target Y and the wing rows change in nearly every frame: their changes count frames.
        Capture part = x->capture(window, 0, 20, 200, 40);
        if (!part.empty() && !part.sameAs(lastPart))
            ++changes;
        lastPart = part;
        if (now() >= nextShot) {
            watched += now() - watchedSince;
            ++shots;
            if (!program->running()) {
                faults.push_back("the program ended: " + program->waitEnd(0).text());
                break;
            }
            Shot s = shot();
            const double at = s.image.time - start;
            std::string range = s.reading.complete ? outOfRange(s.reading.state) : "";
            if (!s.reading.complete || !s.reading.problems.empty() || !range.empty()) {
                faults.push_back("at " + std::to_string(at) + " s: " +
                                 (s.reading.problems.empty() ? "out of range: " + range
                                                             : s.reading.problems.front()) +
                                 "\n" + describe(s.reading.state));
                keepFrame(s.image, s.reading, range, at);
            }
            lastPart = x->capture(window, 0, 20, 200, 40);
            watchedSince = lastPart.time;
            nextShot = now() + 0.25; // after the read: a slow one must not starve the storm
        }
        pause(0.001);
    }
    watched += now() - watchedSince;
    x->releaseAll();
    x->focus(window);
    for (std::size_t i = 0; i < faults.size() && i < 5; ++i)
        ADD_FAILURE() << "during the storm: " << faults[i];
    EXPECT_EQ(faults.size(), 0u) << "frames that read back wrongly or out of range, of " << shots
                                 << " read";
    EXPECT_GE(events / watched, 2000) << "key events per second sent while the storm ran";
    EXPECT_GE(focusChanges, 100);
    const double rate = changes / watched;
    EXPECT_GE(rate, 50) << "frames per second during the storm, counted by changes of the "
                           "overlay";
    // Each watched stretch may catch one change more than the frames it lasted.
    EXPECT_LE(changes, 60 * watched + shots + 2)
        << "overlay changes while watched for " << watched << " s in " << shots
        << " stretches: faster than 60 frames a second";
    ASSERT_TRUE(program->running()) << "the program ended during the storm";

    // Afterwards, with every key up and the focus back, it runs on at its pace.
    pause(0.5);
    Shot before = goodShot("after the storm");
    pause(0.5);
    Shot after = goodShot("half a second later");
    Match m = expectFollows(before, after, {Keys{}}, "after the storm");
    const double gap = after.image.time - before.image.time;
    EXPECT_GE(m.frames, 0.8 * 60 * gap) << "frames in " << gap << " s after the storm";
    EXPECT_LE(m.frames, 60 * gap + 2) << "frames in " << gap << " s after the storm";
    std::printf("storm: %ld key events (%.0f a second while storming), %ld focus changes, %.1f "
                "frames a second, "
                "%ld frames read\n",
                events, events / watched, focusChanges, rate, shots);
    expectEndsOnEscape();
}
