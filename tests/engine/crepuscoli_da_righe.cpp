// Reads sites and dates, one a line, and prints the twilight and directions of
// the solar day, so that a script can hold them against another ephemeris
// (tools/preciso/misura_crepuscoli.mjs).
//
// In:  AAAA-MM-GG latitude longitude zone [days]     (degrees, east positive; zone hours)
// Out: AAAA-MM-GG piu_buio piu_chiaro, then the dawn and dusk of the civil,
//      nautical and astronomical twilight, each as decimal hours of the zone's
//      standard time and its nearest minute ("ore/minuti") or "-", then the
//      azimuths of sunrise and sunset and the altitude at true noon (degrees,
//      "-" when there is none); one line per day.
#include <cstdio>
#include <iostream>
#include <string>

#include "crepuscoli.h"
#include "righe_di_riferimento.h"

using namespace almanacco;
using namespace almanacco::riferimento;

namespace {

void angolo(const std::optional<double>& g)
{
    if (g)
        std::printf(" %.6f", *g);
    else
        std::printf(" -");
}

}  // namespace

int main()
{
    return per_ogni_riga(std::cin, [](const Data& d, int giorni, const LuogoPreciso& luogo) {
        const auto tutti = giorni_sole(d, giorni, luogo);
        for (int i = 0; i < giorni; ++i) {
            const GiornoSole& s = tutti[static_cast<std::size_t>(i)];
            stampa_data(aggiungi_giorni(d, i));
            std::printf(" %s %s", std::string(parola(s.piu_buio)).c_str(), std::string(parola(s.piu_chiaro)).c_str());
            for (const Passaggio& p : s.crepuscoli) {
                stampa_ore(p.salita);
                stampa_ore(p.discesa);
            }
            angolo(s.azimut_alba);
            angolo(s.azimut_tramonto);
            angolo(s.altezza_mezzodi);
            std::printf("\n");
        }
    });
}
