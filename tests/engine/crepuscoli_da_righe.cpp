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
#include <sstream>
#include <string>

#include "crepuscoli.h"

using namespace almanacco;

namespace {

void ora(const std::optional<double>& ore)
{
    if (ore)
        std::printf(" %.9f/%ld", *ore, minuti_arrotondati(*ore));
    else
        std::printf(" -");
}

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
    std::string riga;
    int errori = 0;
    while (std::getline(std::cin, riga)) {
        if (riga.empty() || riga[0] == '#')
            continue;
        std::istringstream in(riga);
        Data d;
        char t1 = 0, t2 = 0;
        LuogoPreciso luogo;
        int giorni = 1;
        if (!(in >> d.anno >> t1 >> d.mese >> t2 >> d.giorno >> luogo.latitudine >> luogo.longitudine >> luogo.fuso) ||
            t1 != '-' || t2 != '-' || !data_valida(d)) {
            std::fprintf(stderr, "riga non valida: %s\n", riga.c_str());
            ++errori;
            continue;
        }
        in >> giorni;
        const auto tutti = giorni_sole(d, giorni, luogo);
        for (int i = 0; i < giorni; ++i) {
            const Data g = aggiungi_giorni(d, i);
            const GiornoSole& s = tutti[static_cast<std::size_t>(i)];
            std::printf("%04d-%02d-%02d %s %s", g.anno, g.mese, g.giorno, std::string(parola(s.piu_buio)).c_str(),
                        std::string(parola(s.piu_chiaro)).c_str());
            for (const Passaggio& p : s.crepuscoli) {
                ora(p.salita);
                ora(p.discesa);
            }
            angolo(s.azimut_alba);
            angolo(s.azimut_tramonto);
            angolo(s.altezza_mezzodi);
            std::printf("\n");
        }
    }
    return errori == 0 ? 0 : 1;
}
