/*
 * Renders one day's Moon in two forms: text rows, handed to the row writer shared with the
 * twilight report, and a JSON object. Both put the hours of the same GiornoLuna on the clock
 * passed in, so the caller must pass the clock of that same day. In the JSON a value the day lacks
 * stays as a null member, so the set of names does not change from day to day.
 */
#include "giorno_luna_cli.h"

#include <cmath>
#include <ostream>

#include "giorno_sole_cli.h"
#include "testi_luna.h"

namespace almanacco {

void scrivi_luna(const GiornoLuna& g, const OrologioGiorno& orologio, std::ostream& out)
{
    scrivi_righe(righe_luna(g, orologio), out);
}

ValoreJson luna_json(const GiornoLuna& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](const std::optional<double>& ore) { return orario_json(orologio, ore); };
    // A default ValoreJson is null: a missing azimuth must not come out as 0, which would read as
    // due north.
    const auto numero = [](const std::optional<double>& v, int cifre) {
        return v ? ValoreJson::numero(*v, cifre) : ValoreJson();
    };
    ValoreJson r = ValoreJson::oggetto();
    r.campo("cielo", ValoreJson::testo(parola_cielo_luna(g.tipo())));
    r.campo("sorge", ora(g.sorge));
    r.campo("culmina", ora(g.culmina));
    r.campo("tramonta", ora(g.tramonta));
    r.campo("sorge_ancora", ora(g.sorge_ancora));
    r.campo("tramonta_ancora", ora(g.tramonta_ancora));
    r.campo("azimut_sorge", numero(g.azimut_sorge, 1));
    r.campo("azimut_tramonta", numero(g.azimut_tramonta, 1));
    // The altitude is a plain number with no empty state of its own, so culmina decides whether it
    // means anything.
    r.campo("altezza_culmina", g.culmina ? ValoreJson::numero(g.altezza_culmina, 1) : ValoreJson());
    // A fraction becomes a percentage: 0.5 is written as 50.0.
    r.campo("illuminata", ValoreJson::numero(g.illuminata * 100, 1));
    r.campo("eta", ValoreJson::numero(g.eta, 1));
    r.campo("crescente", ValoreJson::booleano(g.crescente));
    r.campo("declinazione", ValoreJson::testo(parola_declinazione(g)));
    r.campo("fase", ValoreJson::testo(parola_fase(g.fase)));
    r.campo("fase_principale",
            g.fase_principale ? ValoreJson::oggetto()
                                    .campo("nome", ValoreJson::testo(parola_fase_principale(g.fase_principale->fase)))
                                    .campo("ora", ora(g.fase_principale->ore))
                              : ValoreJson());
    r.campo("apside", g.apside ? ValoreJson::oggetto()
                                     .campo("nome", ValoreJson::testo(parola_apside(g.apside->apside)))
                                     .campo("ora", ora(g.apside->ore))
                                     .campo("distanza_km", ValoreJson::intero(std::lround(g.apside->distanza_km)))
                               : ValoreJson());
    return r;
}

}  // namespace almanacco
