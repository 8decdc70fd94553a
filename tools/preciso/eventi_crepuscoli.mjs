// The twilight and the Sun's directions of the solar day of a date, from
// astronomy-engine (MIT licence), with the conventions of the program's
// engine/crepuscoli.h:
// - the Sun's centre, topocentric, apparent place of date, airless (no
//   refraction); twilight at -6, -12, -18 degrees, dawn rising through the
//   limit and dusk setting through it, found with SearchAltitude within the
//   solar day of eventi.mjs (12 hours either side of the transit);
// - the azimuths of sunrise and sunset: the centre's at eventi.mjs's sunrise
//   and sunset (Horizon without refraction), degrees from north, clockwise;
// - the altitude at true noon: the centre's at the transit, airless.
// astronomy-engine stops its searches within 0.1 s; each instant is then
// narrowed to a millisecond with eventi.mjs's stringi and the library's own
// altitude.

import * as Astronomy from 'astronomy-engine';

import { eventi_esatti, mezzanotte, stringi } from './eventi.mjs';

// The centre's airless altitude and azimuth, degrees.
function posto(tempo, osservatore) {
    const eq = Astronomy.Equator(Astronomy.Body.Sun, tempo, osservatore, true, true);
    return Astronomy.Horizon(tempo, osservatore, eq.ra, eq.dec);
}

export const LIMITI = { civile: -6, nautico: -12, astronomico: -18 };

// { piu_buio, piu_chiaro, civile: { salita, discesa, tipo }, nautico, astronomico,
//   azimut_alba, azimut_tramonto, altezza_mezzodi, eventi } for anno-mese-giorno
// at latitude, longitude (degrees, north and east positive) and zone (hours
// east); times in decimal hours of zone standard time from 00:00 of the date,
// null when they do not happen.
export function crepuscoli_esatti(anno, mese, giorno, lat, lon, fuso) {
    const eventi = eventi_esatti(anno, mese, giorno, lat, lon, fuso);
    const osservatore = new Astronomy.Observer(lat, lon, 0);
    const zero = mezzanotte(anno, mese, giorno, fuso);
    const tempo = (ore) => Astronomy.MakeTime(zero + ore / 24);
    const ore = (t) => (t.ut - zero) * 24;
    const prima = eventi.mezzodi - 12, dopo = eventi.mezzodi + 12;
    const mezzodi = posto(tempo(eventi.mezzodi), osservatore);

    const risultato = { eventi };
    for (const [nome, limite] of Object.entries(LIMITI)) {
        const f = (t) => posto(t, osservatore).altitude - limite;
        const cerca = (verso) => {
            const t = Astronomy.SearchAltitude(Astronomy.Body.Sun, osservatore, verso, tempo(prima), 1.0, limite);
            if (t === null) return null;
            const x = ore(stringi(f, t));
            return x >= prima && x <= dopo ? x : null;
        };
        const salita = cerca(+1), discesa = cerca(-1);
        let tipo;
        if (salita !== null && discesa !== null) tipo = 'normale';
        else if (salita !== null) tipo = 'solo_salita';
        else if (discesa !== null) tipo = 'solo_discesa';
        else tipo = mezzodi.altitude >= limite ? 'sempre_sopra' : 'sempre_sotto';
        risultato[nome] = { salita, discesa, tipo };
    }

    const t = (n) => risultato[n].tipo;
    risultato.piu_buio = eventi.tipo === 'giorno_polare' ? 'giorno'
        : t('civile') === 'sempre_sopra' ? 'civile'
        : t('nautico') === 'sempre_sopra' ? 'nautico'
        : t('astronomico') === 'sempre_sopra' ? 'astronomico' : 'notte';
    risultato.piu_chiaro = eventi.tipo !== 'notte_polare' ? 'giorno'
        : t('civile') !== 'sempre_sotto' ? 'civile'
        : t('nautico') !== 'sempre_sotto' ? 'nautico'
        : t('astronomico') !== 'sempre_sotto' ? 'astronomico' : 'notte';
    risultato.azimut_alba = eventi.alba === null ? null : posto(tempo(eventi.alba), osservatore).azimuth;
    risultato.azimut_tramonto = eventi.tramonto === null ? null : posto(tempo(eventi.tramonto), osservatore).azimuth;
    risultato.altezza_mezzodi = mezzodi.altitude;
    return risultato;
}
