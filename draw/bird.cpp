// The bird: a round head on the body point, a body triangle whose tail swings with the
// difference of the smoothed counters, and two jointed wings that sink as they flap.
#include <cstdint>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"

namespace {
constexpr int lastPixel = 1;

struct Point {
    double x, y;
};

void line(Point from, Point to) {
    DrawLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
             static_cast<float>(to.y), lastPixel);
}
} // namespace

// Heights come from the smoothed copies only, so the bird rises and sinks with their lag;
// each side's joints take the other side's height.
int drawBird() {
    auto tailShift = static_cast<std::int32_t>((leftcountt - rightcountt) / 2);

    const Point spineTop{centerx, targetcenter - 10};
    const Point tailTip{centerx + tailShift, targetcenter + 40};
    const Point leftTailBase{centerx - 4, targetcenter + 4};
    const Point rightTailBase{centerx + 4, targetcenter + 4};
    const Point body{centerx, targetcenter};
    const Point rightUpperJoint{centerx + 20, targetleft};
    const Point rightWingTip{centerx + 40, targetright + rightcountt};
    const Point rightLowerJoint{centerx + 20, targetleft + 20};
    const Point rightFarTip{centerx + 65, rightWingTip.y + 20};
    const Point leftUpperJoint{centerx - 20, targetright};
    const Point leftWingTip{centerx - 40, targetleft + leftcountt};
    const Point leftLowerJoint{centerx - 20, targetright + 20};
    const Point leftFarTip{centerx - 65, leftWingTip.y + 20};

    SetColor(255, 255, 255);
    SetAlpha(1.0f);
    SetBlend(alphaBlend);
    DrawOval(static_cast<float>(centerx - 4), static_cast<float>(targetcenter - 8), 8, 8);

    // The body takes the width left by the previous frame: 1 in the first, 3 afterwards.
    line(spineTop, tailTip);
    line(tailTip, leftTailBase);
    line(tailTip, rightTailBase);
    line(rightTailBase, leftTailBase);

    SetLineWidth(3.0f);
    line(body, rightUpperJoint);
    line(rightUpperJoint, rightWingTip);
    line(rightWingTip, rightLowerJoint);
    line(rightLowerJoint, body);
    line(rightWingTip, rightFarTip);
    line(rightFarTip, rightLowerJoint);
    line(body, leftUpperJoint);
    line(leftUpperJoint, leftWingTip);
    line(leftWingTip, leftLowerJoint);
    line(leftLowerJoint, body);
    line(leftWingTip, leftFarTip);
    line(leftFarTip, leftLowerJoint);
    line(rightLowerJoint, leftLowerJoint);
    return 0;
}
