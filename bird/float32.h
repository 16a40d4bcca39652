// How the bird state stores numbers: every expression is evaluated in double precision and
// cut toward zero when stored into a 32-bit float, never rounded to the nearest.
#pragma once

#include <cmath>

// The nearest float may lie beyond the exact value; then the next one toward zero is the cut.
inline float cutToFloat(double exact) {
    float nearest = static_cast<float>(exact);
    if (std::fabs(static_cast<double>(nearest)) > std::fabs(exact))
        return std::nextafter(nearest, 0.0f);
    return nearest;
}

// A 32-bit float whose stores from double go through cutToFloat. It reads as a double, so
// arithmetic on it stays in double precision.
class Float32 {
  public:
    constexpr Float32() = default;
    Float32(double exact) : value(cutToFloat(exact)) {}
    Float32& operator=(double exact) {
        value = cutToFloat(exact);
        return *this;
    }
    operator double() const { return value; }
    float asFloat() const { return value; }

  private:
    float value = 0;
};
