// Writes the table of reference events of the precise computation,
// tests/dati/eventi_preciso.tsv, from astronomy-engine (see eventi.mjs and
// README.md). With --verifica it writes nothing and checks that the file holds
// what it would write.
//
//   node genera.mjs [--verifica]

import { eventi_esatti } from './eventi.mjs';
import { data_iso, destinazione, dopo, orario, primo_giorno, scrivi_tabella } from './tabella.mjs';

const file = destinazione('eventi_preciso.tsv');

// Sites: latitude and longitude in degrees (north and east positive), zone
// hours east of Greenwich, standard time.
const luoghi = {
    predefinito: [45.4, 9.25, 1],        // 45°24' N, 9°15' E, the program's default site
    palermo: [38.1157, 13.3613, 1],
    bolzano: [46.4983, 11.3548, 1],
    hammerfest: [70.6634, 23.6821, 1],
    reykjavik: [64.1466, -21.9426, 0],    // the zone is an hour and a half east of the Sun
    helsinki: [60.1699, 24.9384, 2],
    londra: [51.5074, -0.1278, 0],
    tokyo: [35.6762, 139.6503, 9],
    kashgar: [39.4704, 75.9898, 8],       // China's one zone, far east of the site
    citta_del_messico: [19.4326, -99.1332, -6],
    quito: [-0.1807, -78.4678, -5],
    singapore: [1.3521, 103.8198, 8],
    kiritimati: [1.8721, -157.4278, 14],  // the zone is on the far side of the date line
    citta_del_capo: [-33.9249, 18.4241, 2],
    sydney: [-33.8688, 151.2093, 10],
    ushuaia: [-54.8019, -68.3030, -3],
    vernadsky: [-65.2453, -64.2575, -4],
    longyearbyen: [78.2232, 15.6267, 1],
    polo_nord: [90, 0, 0],
    radente: [-(68 + 43 / 60), -(27 + 50 / 60), -2],  // 68°43' S 27°50' W: the end of a polar day grazes the horizon
    polo_sud: [-90, 0, 0],
};

// The almanac's summer-time rule: from the last Sunday of March (included) to
// the last Sunday of October (excluded), whole days.
function ultima_domenica(anno, mese) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese, 0);  // the last day of `mese` (1-12)
    return d.getUTCDate() - d.getUTCDay();
}
function legale(anno, mese, giorno) {
    const oggi = anno * 10000 + mese * 100 + giorno;
    return oggi >= anno * 10000 + 300 + ultima_domenica(anno, 3) && oggi < anno * 10000 + 1000 + ultima_domenica(anno, 10);
}

const righe = [];
function riga(nome, luogo, anno, mese, giorno) {
    righe.push({ nome, luogo, anno, mese, giorno });
}

// The summer-time changes in Italy, over the whole range of years: the day
// before and the day of each change.
for (const [luogo, anno] of [['predefinito', 1901], ['palermo', 1950], ['predefinito', 2003],
                            ['predefinito', 2026], ['bolzano', 2050], ['predefinito', 2099]]) {
    for (const mese of [3, 10]) {
        const g = ultima_domenica(anno, mese);
        const [a, m, d] = dopo(anno, mese, g, -1);
        const nome_mese = mese === 3 ? 'marzo' : 'ottobre';
        riga(`${luogo}_${anno}_vigilia_cambio_${nome_mese}`, luogo, a, m, d);
        riga(`${luogo}_${anno}_cambio_${nome_mese}`, luogo, anno, mese, g);
    }
}

// Latitudes from -65 to +70 across the years, at the solstices, the equinoxes
// and days between.
riga('predefinito_1901_capodanno', 'predefinito', 1901, 1, 1);
riga('predefinito_2024_bisestile', 'predefinito', 2024, 2, 29);
riga('predefinito_2099_san_silvestro', 'predefinito', 2099, 12, 31);
riga('hammerfest_2003_equinozio', 'hammerfest', 2003, 3, 21);
riga('reykjavik_2000_solstizio', 'reykjavik', 2000, 6, 21);  // sets after midnight
riga('reykjavik_1910_inverno', 'reykjavik', 1910, 12, 21);
riga('helsinki_2012_solstizio', 'helsinki', 2012, 6, 21);
riga('londra_1937_novembre', 'londra', 1937, 11, 5);
riga('tokyo_2050_agosto', 'tokyo', 2050, 8, 10);
riga('kashgar_2024_solstizio', 'kashgar', 2024, 6, 21);
riga('citta_del_messico_1920_maggio', 'citta_del_messico', 1920, 5, 15);
riga('quito_2024_equinozio', 'quito', 2024, 3, 20);
riga('singapore_1975_settembre', 'singapore', 1975, 9, 23);
riga('kiritimati_2010_luglio', 'kiritimati', 2010, 7, 4);
riga('citta_del_capo_1901_solstizio', 'citta_del_capo', 1901, 6, 21);
riga('sydney_2099_capodanno', 'sydney', 2099, 1, 1);
riga('ushuaia_1950_solstizio', 'ushuaia', 1950, 12, 21);
riga('vernadsky_1990_estate', 'vernadsky', 1990, 12, 21);
riga('vernadsky_1990_inverno', 'vernadsky', 1990, 6, 21);

// Polar day and night, and the days where they begin and end, found by
// walking through the year.
function cerca(luogo, anno, mese_da, tipo) {
    const [lat, lon, fuso] = luoghi[luogo];
    const giorno = primo_giorno(anno, mese_da, 200, (a, m, d) => eventi_esatti(a, m, d, lat, lon, fuso).tipo === tipo);
    if (giorno === null) throw new Error(`${luogo} ${anno}: no ${tipo} from month ${mese_da}`);
    return giorno;
}
riga('hammerfest_2024_giorno_polare', 'hammerfest', 2024, 6, 21);
riga('hammerfest_2024_notte_polare', 'hammerfest', 2024, 12, 21);
riga('hammerfest_2024_inizio_giorno_polare', 'hammerfest', ...cerca('hammerfest', 2024, 4, 'solo_alba'));
riga('hammerfest_2024_fine_giorno_polare', 'hammerfest', ...cerca('hammerfest', 2024, 7, 'solo_tramonto'));
{
    // The last day the Sun rises before the polar night.
    const [a, m, d] = cerca('hammerfest', 2024, 11, 'notte_polare');
    riga('hammerfest_2024_vigilia_notte_polare', 'hammerfest', ...dopo(a, m, d, -1));
}
riga('longyearbyen_1901_inizio_giorno_polare', 'longyearbyen', ...cerca('longyearbyen', 1901, 4, 'solo_alba'));
riga('longyearbyen_2099_notte_polare', 'longyearbyen', 2099, 1, 10);
riga('polo_nord_2024_alba', 'polo_nord', ...cerca('polo_nord', 2024, 3, 'solo_alba'));
riga('polo_nord_2024_tramonto', 'polo_nord', ...cerca('polo_nord', 2024, 9, 'solo_tramonto'));
riga('polo_sud_2024_giorno_polare', 'polo_sud', 2024, 12, 21);
// The limb's lowest point a fraction of an arcsecond above the horizon at the
// midnight between 18 and 19 January 2003: no sunset and sunrise there; the
// polar day ends with the sunset of the 19th.
riga('radente_2003_giorno_polare', 'radente', 2003, 1, 18);
riga('radente_2003_fine_giorno_polare', 'radente', 2003, 1, 19);
riga('radente_2003_dopo', 'radente', 2003, 1, 20);

const intestazione = [
    '# Reference events of the precise computation, written by tools/preciso/genera.mjs',
    '# from astronomy-engine 2.1.19 (MIT licence); see tools/preciso/README.md.',
    '# Sunrise and sunset: the upper limb on the sea horizon with 34\' of refraction;',
    '# true noon: the transit. The solar day of a date runs from 12 hours before to',
    '# 12 hours after the transit nearest to 12:00 of the date. Times: zone standard',
    '# time from 00:00 of the date, [-]HH:MM:SS.sss, not wrapped; "-" for an event',
    '# that does not happen. durata: hours of that solar day with the limb above the',
    '# horizon. legale: 1 when the summer-time rule (last Sunday of March to last',
    '# Sunday of October) holds on the date. lat, lon: degrees, north and east',
    '# positive; fuso: zone hours east of Greenwich.',
    ['nome', 'data', 'lat', 'lon', 'fuso', 'legale', 'tipo', 'alba', 'mezzodi', 'tramonto', 'durata'].join('\t'),
];
const corpo = righe.map(({ nome, luogo, anno, mese, giorno }) => {
    const [lat, lon, fuso] = luoghi[luogo];
    const e = eventi_esatti(anno, mese, giorno, lat, lon, fuso);
    return [nome, data_iso(anno, mese, giorno), lat.toFixed(4), lon.toFixed(4), fuso, legale(anno, mese, giorno) ? 1 : 0, e.tipo,
            orario(e.alba), orario(e.mezzodi), orario(e.tramonto), orario(e.durata)].join('\t');
});
scrivi_tabella('genera.mjs', file, intestazione, corpo);
