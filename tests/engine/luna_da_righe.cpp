// Reads sites and dates, one a line, and prints the Moon of each day, so that
// a script can hold it against another ephemeris (tools/luna/misura.mjs).
//
// In:  AAAA-MM-GG latitude longitude zone [days]     (degrees, east positive; zone hours)
// Out: one line per day, zone standard time (no summer hour):
//      AAAA-MM-GG tipo sorge culmina tramonta sorge_ancora tramonta_ancora
//      altezza_culmina illuminata eta elongazione fase ascendente
//      fase_principale ora_fase apside ora_apside distanza_km
//      each time as decimal hours and its nearest minute ("ore/minuti"), "-"
//      for an event that does not happen; angles in degrees, illuminata a
//      fraction, eta in days; ascendente 1 or 0.
#include <cstdio>
#include <iostream>

#include "legale.h"
#include "luna.h"
#include "righe_di_riferimento.h"

using namespace almanacco;
using namespace almanacco::riferimento;

int main()
{
    return per_ogni_riga(std::cin, [](const Data& d, int giorni, const LuogoPreciso& luogo) {
        const auto lune = giorni_luna(d, giorni, luogo, false, storia_legale());
        for (int i = 0; i < giorni; ++i) {
            const GiornoLuna& g = lune[static_cast<std::size_t>(i)];
            stampa_data(aggiungi_giorni(d, i));
            std::printf(" %s", nome_tipo(g.tipo()));
            for (const auto& o : {g.sorge, g.culmina, g.tramonta, g.sorge_ancora, g.tramonta_ancora})
                stampa_ore(o);
            std::printf(" %.6f %.9f %.6f %.6f %s %d", g.altezza_culmina, g.illuminata, g.eta, g.elongazione,
                        nome_fase(g.fase), g.ascendente ? 1 : 0);
            if (g.fase_principale) {
                std::printf(" %s", nome_fase(g.fase_principale->fase));
                stampa_ore(g.fase_principale->ore);
            } else {
                std::printf(" - -");
            }
            if (g.apside) {
                std::printf(" %s", nome_apside(g.apside->apside));
                stampa_ore(g.apside->ore);
                std::printf(" %.3f", g.apside->distanza_km);
            } else {
                std::printf(" - - -");
            }
            std::printf("\n");
        }
    });
}
