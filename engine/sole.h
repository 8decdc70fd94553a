// Half-arc of daylight: hours from sunrise to true noon, with the Sun's centre
// 50 arc-minutes below the horizon.
#pragma once

namespace almanacco {

// Arc cosine in radians, single precision, for X strictly between -1 and 1.
float arcos(float X);

// fi: latitude, decimal degrees, north positive. delta: solar declination,
// degrees. Returns the half-arc in decimal hours (about 0.77 to 11.23), or
// exactly -1 when the cosine of the hour angle lies beyond 0.98 in absolute
// value (or is not a number): the caller tells the user of a refused day.
float T_sole(float fi, float delta);

}  // namespace almanacco
