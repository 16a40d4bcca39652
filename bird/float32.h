// How the bird state stores numbers: every expression is evaluated in double precision and
// cut toward zero when stored into a 32-bit float, never rounded to the nearest.
#pragma once

#include <cfloat>
#include <cmath>

// The nearest float may lie beyond the exact value; then the next one toward zero is the cut.
// A finite value beyond the float range cuts to the largest float (converting it is undefined).
inline float cutToFloat(double exact) {
    if (std::isfinite(exact) && std::fabs(exact) > FLT_MAX)
        return exact > 0 ? FLT_MAX : -FLT_MAX;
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
