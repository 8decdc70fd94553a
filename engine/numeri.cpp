#include "numeri.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace almanacco {

double lettura_numerica(std::string_view testo)
{
    size_t i = 0;
    while (i < testo.size() && testo[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < testo.size() && (testo[i] == '-' || testo[i] == '+'))
        negativo = testo[i++] == '-';
    // The number is the run of digits, with at most one point, that follows.
    const size_t inizio = i;
    bool cifre = false;
    bool intero_non_nullo = false;
    while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9') {
        intero_non_nullo = intero_non_nullo || testo[i] != '0';
        ++i;
        cifre = true;
    }
    if (i < testo.size() && testo[i] == '.') {
        ++i;
        while (i < testo.size() && testo[i] >= '0' && testo[i] <= '9') {
            ++i;
            cifre = true;
        }
    }
    if (!cifre)
        return 0.0;
    // from_chars ignores the process locale (a desktop session in Italian would
    // make strtod expect ","); it reads no sign here, the run starts at a digit
    // or at the point.
    double valore = 0.0;
    const auto esito = std::from_chars(testo.data() + inizio, testo.data() + i, valore, std::chars_format::fixed);
    if (esito.ec == std::errc::result_out_of_range)
        valore = intero_non_nullo ? std::numeric_limits<double>::infinity() : 0.0;
    return negativo ? -valore : valore;
}

int16_t a_intero16(double valore)
{
    if (std::isnan(valore))
        return 0;
    if (valore >= 32767.0)
        return 32767;
    if (valore <= -32768.0)
        return -32768;
    // nearbyint follows the current rounding mode, which is round-half-to-even
    // unless someone changed it; do not depend on that.
    const double basso = std::floor(valore);
    const double resto = valore - basso;
    double intero = basso;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(basso, 2.0) != 0.0))
        intero = basso + 1.0;
    return static_cast<int16_t>(intero);
}

double sessagesimale_a_decimale(int16_t gradi, int16_t primi, int16_t secondi)
{
    return static_cast<double>(gradi) + static_cast<double>(primi) / 60.0
        + static_cast<double>(secondi) / 3600.0;
}

}  // namespace almanacco
