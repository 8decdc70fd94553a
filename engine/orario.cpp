#include "orario.h"

#include <cmath>
#include <cstdio>

namespace almanacco {

std::string due_cifre(long valore)
{
    char testo[32];
    // The magnitude as unsigned, so that even the most negative value has one.
    const unsigned long modulo = valore < 0 ? 0UL - static_cast<unsigned long>(valore) : static_cast<unsigned long>(valore);
    std::snprintf(testo, sizeof testo, valore < 0 ? "-%02lu" : "%02lu", modulo);
    return testo;
}

std::string Ore_min_sec(float tempo, std::string_view ampm)
{
    float ore = std::floor(tempo);
    float minuti = std::floor((tempo - ore) * 60.0f);
    const float resto = tempo - (ore + minuti / 60.0f);
    const float secondi_reali = std::floor(resto * 3600.0f);
    // Held as a 16-bit integer; the leftover is below 3600 unless tempo is huge.
    const long secondi = std::isfinite(secondi_reali) ? static_cast<long>(std::fmax(-32768.0f, std::fmin(32767.0f, secondi_reali))) : 0;
    if (secondi > 30) {
        minuti = minuti + 1.0f;
        if (minuti == 60.0f) {
            minuti = 0.0f;
            ore = ore + 1.0f;
        }
    }
    std::string testo;
    if (std::isfinite(ore) && std::fabs(ore) < 1e15f)
        testo = due_cifre(static_cast<long>(ore));
    else
        testo = std::isnan(ore) ? "NaN" : (ore < 0 ? "-inf" : "inf");
    testo += ':';
    testo += std::isfinite(minuti) ? due_cifre(static_cast<long>(minuti)) : "00";
    testo += ampm;
    return testo;
}

}  // namespace almanacco
