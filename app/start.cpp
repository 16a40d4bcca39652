// Start-up: window, smoothed copies, scenery handles, then the frame loop.
#include <memory>

#include "app/app.h"
#include "bird/state.h"
#include "platform/platform.h"
#include "scenery/scenery.h"

namespace {
constexpr int maskedAndFiltered = 3;
} // namespace

// Called once by the process entry; no result of the platform is tested here.
int programStart() {
    initPlatform();
    AppTitle = "Zelvani bird flap test";
    Graphics(640, 480, 0, 60, 0);

    targetcenter = centery;
    targetleft = Leftwing;
    targetright = rightwing;
    leftcountt = leftcount;
    rightcountt = rightcount;

    SetBlend(additiveBlend);
    SetMaskColor(0, 0, 0);
    cloudimg = HandleFromObject(LoadImage("spark.png", maskedAndFiltered));
    cloudList = std::make_shared<TList>();
    speckList = std::make_shared<TList>();
    featherList = std::make_shared<TList>();

    zelvani::main();
    return 0;
}
