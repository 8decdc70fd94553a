// The instant where a function of time changes sign: the searches of every
// event the engine finds. Header only, no Qt.
//
// - radice: for a function known by its values alone (the Moon's rising,
//   setting, transit, phases and apsides);
// - radice_newton: for one whose rate is known too, if only roughly (the
//   Sun's rising and setting, the crossings of the twilight's altitudes).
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

// A function's value at an instant and its rate there (units of the value per
// unit of time); the rate may be an approximation, or 0 when unknown.
struct ValoreEVelocita {
    double valore;
    double velocita;
};

// The root of f in [a, b], where f(a), of sign `fa`, and f(b) have opposite
// signs; f(t) gives a ValoreEVelocita. Newton's steps from `stima`, the
// bracket narrowed at each call, a halving of it whenever a step would leave
// it (or the rate is 0); ends when a step or the bracket is below
// `tolleranza` (same unit as a and b). With a rate good to a part in a
// thousand, as the Earth's turning gives for the Sun, three or four calls of f.
template <class F>
double radice_newton(F&& f, double a, double fa, double b, double stima, double tolleranza)
{
    const bool sale = fa < 0;  // f goes from below to above 0
    double t = stima;
    for (int n = 0; n < 100 && b - a > tolleranza; ++n) {
        const ValoreEVelocita ft = f(t);
        if ((ft.valore < 0) == sale)
            a = t;
        else
            b = t;
        double prossimo = (a + b) / 2;
        if (ft.velocita != 0) {
            const double newton = t - ft.valore / ft.velocita;
            if (newton > a && newton < b)
                prossimo = newton;
        }
        const double salto = std::fabs(prossimo - t);
        t = prossimo;
        if (salto < tolleranza)
            break;
    }
    return t;
}

}  // namespace almanacco
