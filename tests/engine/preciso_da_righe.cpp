// Reads sites and dates, one a line, and prints the precise events, so that a
// script can hold them against another ephemeris (tools/preciso/misura.mjs).
//
// In:  AAAA-MM-GG latitude longitude zone [days]     (degrees, east positive; zone hours)
// Out: AAAA-MM-GG tipo alba mezzodi tramonto durata, one line per day; each time
//      as decimal hours of the zone's standard time and its nearest minute
//      ("ore/minuti"), "-" for an event that does not happen.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "preciso.h"

using namespace almanacco;

namespace {

const char* nome(EventiSole::Tipo t)
{
    switch (t) {
    case EventiSole::Tipo::normale: return "normale";
    case EventiSole::Tipo::solo_alba: return "solo_alba";
    case EventiSole::Tipo::solo_tramonto: return "solo_tramonto";
    case EventiSole::Tipo::giorno_polare: return "giorno_polare";
    case EventiSole::Tipo::notte_polare: return "notte_polare";
    }
    return "?";
}

void stampa(const std::optional<double>& ore)
{
    if (ore)
        std::printf(" %.9f/%ld", *ore, minuti_arrotondati(*ore));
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
        const auto eventi = eventi_sole(d, giorni, luogo);
        for (int i = 0; i < giorni; ++i) {
            const Data g = aggiungi_giorni(d, i);
            const EventiSole& e = eventi[static_cast<std::size_t>(i)];
            std::printf("%04d-%02d-%02d %s", g.anno, g.mese, g.giorno, nome(e.tipo()));
            stampa(e.alba);
            stampa(e.mezzodi);
            stampa(e.tramonto);
            stampa(e.durata);
            std::printf("\n");
        }
    }
    return errori == 0 ? 0 : 1;
}
