// Reads sites and dates, one a line, and prints the precise events, so that a
// script can hold them against another ephemeris (tools/preciso/misura.mjs).
//
// In:  AAAA-MM-GG latitude longitude zone [days]     (degrees, east positive; zone hours)
// Out: AAAA-MM-GG tipo alba mezzodi tramonto durata, one line per day; each time
//      as decimal hours of the zone's standard time and its nearest minute
//      ("ore/minuti"), "-" for an event that does not happen.
#include <cstdio>
#include <iostream>

#include "preciso.h"
#include "righe_di_riferimento.h"

using namespace almanacco;
using namespace almanacco::riferimento;

int main()
{
    return per_ogni_riga(std::cin, [](const Data& d, int giorni, const LuogoPreciso& luogo) {
        const auto eventi = eventi_sole(d, giorni, luogo);
        for (int i = 0; i < giorni; ++i) {
            const EventiSole& e = eventi[static_cast<std::size_t>(i)];
            stampa_data(aggiungi_giorni(d, i));
            std::printf(" %s", nome_tipo(e.tipo()));
            stampa_ore(e.alba);
            stampa_ore(e.mezzodi);
            stampa_ore(e.tramonto);
            stampa_ore(e.durata);
            std::printf("\n");
        }
    });
}
