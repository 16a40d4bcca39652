#include "scenery/scenery.h"

#include "platform/platform.h"

std::int32_t cloudimg = 0;
std::shared_ptr<TList> cloudList;
std::shared_ptr<TList> speckList;
std::shared_ptr<TList> featherList;

float wind = 0;
float targetwind = 0;

// Truncated toward zero, so 0.7 held as a 32-bit float gives 209 pixels, not 210.
int drawWind() {
    SetColor(128, 128, 255);
    auto width = static_cast<std::int32_t>(static_cast<double>(wind) * 300);
    DrawRect(320, 0, static_cast<float>(width), 20);
    SetColor(0, 0, 0);
    DrawLine(320, 0, 320, 20, 1);
    return 0;
}

int updatewind() { return 0; }
int addCloud() { return 0; }
int addFeather() { return 0; }
int addSpeck() { return 0; }
int drawClouds() { return 0; }
int drawSpecks() { return 0; }
int drawFeathers() { return 0; }
