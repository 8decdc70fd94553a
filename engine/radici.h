// The instant where a function of time changes sign: one search for every
// event the engine finds (the Moon's rising, setting, transit, phases and
// apsides; it would serve the Sun's and the twilight's crossings as well).
// Header only, no Qt.
#pragma once

#include <cmath>

namespace almanacco {

// The root of f in [a, b], where f(a) = fa and f(b) = fb have opposite signs
// (or one is 0): regula falsi with the Illinois change (the value kept at an
// end that two steps in a row leave in place is halved), so that both ends
// close in and the search ends, within `tolleranza` (same unit as a and b),
// in some six to ten calls of f for a smooth function. Never leaves [a, b].
template <class F>
double radice(F&& f, double a, double fa, double b, double fb, double tolleranza)
{
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    int tenuto = 0;  // -1: a was kept by the last step, +1: b was
    for (int n = 0; n < 200 && b - a > tolleranza; ++n) {
        double t = (a * fb - b * fa) / (fb - fa);
        if (!(t > a && t < b))
            t = a + (b - a) / 2;
        const double ft = f(t);
        if (ft == 0)
            return t;
        if ((ft < 0) == (fa < 0)) {
            a = t;
            fa = ft;
            if (tenuto == +1)
                fb /= 2;
            tenuto = +1;
        } else {
            b = t;
            fb = ft;
            if (tenuto == -1)
                fa /= 2;
            tenuto = -1;
        }
    }
    return a + (b - a) / 2;
}

}  // namespace almanacco
