// Scenery placeholders: entity types, wind and operations that no frame uses yet.
#pragma once

#include <cstdint>

#include "platform/objects.h"

struct cloud : Object {
    float value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

struct speck : Object {
    float value1 = 0, value2 = 0, value3 = 0;
};

struct feather : Object {
    std::int32_t value1 = 0, value2 = 0, value3 = 0;
    float value4 = 0;
    std::int32_t value5 = 0, value6 = 0, value7 = 0;
};

extern float wind;       // gauge value: -1 full left .. 1 full right; stays 0
extern float targetwind; // nothing reads or writes it yet

int drawWind(); // bar from the top centre, wind * 300 pixels long, and a black tick
int updatewind();
int addCloud();
int addFeather();
int addSpeck();
int drawClouds();
int drawSpecks();
int drawFeathers();
