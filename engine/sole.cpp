#include "sole.h"

#include <cmath>

namespace almanacco {

namespace {
// Single precision on purpose: the factor is a little smaller than pi/180.
constexpr float fattore_gradi = 0.01745329f;
constexpr float limite = 0.98f;
constexpr double quarto_giro = 1.5707963267949;
}  // namespace

float arcos(float X)
{
    const double x = X;
    return static_cast<float>(std::atan(-x / std::sqrt(-x * x + 1.0)) + quarto_giro);
}

float T_sole(float fi, float delta)
{
    const float h0 = static_cast<float>((50.0 / 60.0) * static_cast<double>(fattore_gradi));  // 0.0145444 rad
    const float k = static_cast<float>(12.0 / 3.14159265358979);                             // 3.8197186 h/rad
    const float phi = fi * fattore_gradi;  // float x float, rounded to single
    const float dec = delta * fattore_gradi;
    const double cos_phi = std::cos(static_cast<double>(phi));
    const double cos_dec = std::cos(static_cast<double>(dec));
    const double tan_phi = std::tan(static_cast<double>(phi));
    const double tan_dec = std::tan(static_cast<double>(dec));
    const float X = static_cast<float>(-std::sin(static_cast<double>(h0)) / (cos_dec * cos_phi) - tan_dec * tan_phi);
    if (std::fabs(X) <= limite)  // false for NaN too
        return static_cast<float>(static_cast<double>(arcos(X)) * static_cast<double>(k));
    return -1.0f;
}

}  // namespace almanacco
