// Scenery placeholders: entity types, wind and operations that no frame uses yet.
#pragma once

#include <cstdint>
#include <memory>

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

// Scenery handles, written once by programStart and read by nothing.
extern std::int32_t cloudimg;              // handle of "spark.png", 0 when it did not load
extern std::shared_ptr<TList> cloudList;   // for cloud entities; stays empty
extern std::shared_ptr<TList> speckList;   // for speck entities; stays empty
extern std::shared_ptr<TList> featherList; // for feather entities; stays empty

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
