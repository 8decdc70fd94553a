// Writes the table of reference twilight and directions, tests/dati/crepuscoli.tsv,
// from astronomy-engine (see eventi_crepuscoli.mjs and README.md). With
// --verifica it writes nothing and checks that the file holds what it would
// write.
//
//   node crepuscoli.mjs [--verifica]

import { crepuscoli_esatti } from './eventi_crepuscoli.mjs';
import { data_iso, destinazione, orario, primo_giorno, scrivi_tabella } from './tabella.mjs';

const file = destinazione('crepuscoli.tsv');

// Sites: latitude and longitude in degrees (north and east positive), zone
// hours east of Greenwich, standard time.
const luoghi = {
    predefinito: [45.4, 9.25, 1],
    roma: [41.9028, 12.4964, 1],
    palermo: [38.1157, 13.3613, 1],
    bolzano: [46.4983, 11.3548, 1],
    lampedusa: [35.5078, 12.6081, 1],
    tromso: [69.65, 18.95, 1],           // 69°39' N, 18°57' E
    helsinki: [60.1699, 24.9384, 2],
    trondheim: [63.4305, 10.3951, 1],
    oulu: [65.0121, 25.4651, 2],
    rovaniemi: [66.5039, 25.7294, 2],
    kiruna: [67.8558, 20.2253, 1],
    reykjavik: [64.1466, -21.9426, 0],
    quito: [-0.1807, -78.4678, -5],
    singapore: [1.3521, 103.8198, 8],
    equatore: [0, 0, 0],
    sydney: [-33.8688, 151.2093, 10],
    citta_del_capo: [-33.9249, 18.4241, 2],
    ushuaia: [-54.8019, -68.3030, -3],
    vernadsky: [-65.2453, -64.2575, -4],
    polo_nord: [90, 0, 0],
    polo_sud: [-90, 0, 0],
};

const righe = [];
function riga(nome, luogo, anno, mese, giorno) {
    righe.push({ nome, luogo, anno, mese, giorno });
}

// Italian towns across the year and the century.
riga('predefinito_2026_solstizio_estate', 'predefinito', 2026, 6, 21);
riga('predefinito_2026_solstizio_inverno', 'predefinito', 2026, 12, 21);
riga('roma_1901_capodanno', 'roma', 1901, 1, 1);
riga('roma_2024_equinozio', 'roma', 2024, 3, 20);
riga('palermo_1950_agosto', 'palermo', 1950, 8, 15);
riga('bolzano_2099_ottobre', 'bolzano', 2099, 10, 31);
riga('lampedusa_1975_giugno', 'lampedusa', 1975, 6, 10);

// The equator and the south.
riga('quito_2024_equinozio', 'quito', 2024, 3, 20);
riga('singapore_1999_dicembre', 'singapore', 1999, 12, 31);
riga('equatore_2000_solstizio', 'equatore', 2000, 6, 21);
riga('sydney_2026_solstizio', 'sydney', 2026, 6, 21);
riga('citta_del_capo_1930_dicembre', 'citta_del_capo', 1930, 12, 21);
riga('ushuaia_2010_solstizio_estate', 'ushuaia', 2010, 12, 21);
riga('ushuaia_2010_solstizio_inverno', 'ushuaia', 2010, 6, 21);
riga('vernadsky_1990_estate', 'vernadsky', 1990, 12, 21);
riga('vernadsky_1990_inverno', 'vernadsky', 1990, 6, 21);

// Tromsø: midsummer (polar day), midwinter (polar night with civil twilight
// at noon), and the days around.
riga('tromso_2026_mezza_estate', 'tromso', 2026, 6, 21);
riga('tromso_2026_mezzo_inverno', 'tromso', 2026, 12, 21);
riga('tromso_2026_maggio', 'tromso', 2026, 5, 5);
riga('tromso_2026_agosto', 'tromso', 2026, 8, 5);
riga('tromso_1901_aprile', 'tromso', 1901, 4, 20);
riga('tromso_2099_gennaio', 'tromso', 2099, 1, 10);

// 60 to 70 degrees north from May to August: white nights and nights without
// darkness.
for (const luogo of ['helsinki', 'trondheim', 'reykjavik', 'oulu', 'rovaniemi', 'kiruna'])
    for (const [mese, nome] of [[5, 'maggio'], [6, 'giugno'], [7, 'luglio'], [8, 'agosto']])
        riga(`${luogo}_2026_${nome}`, luogo, 2026, mese, mese === 6 ? 21 : 15);

// The poles.
riga('polo_nord_2026_marzo', 'polo_nord', 2026, 3, 10);        // astronomical twilight all day
riga('polo_nord_2026_solstizio', 'polo_nord', 2026, 6, 21);
riga('polo_nord_2026_ottobre', 'polo_nord', 2026, 10, 1);      // civil twilight all day
riga('polo_nord_2026_inverno', 'polo_nord', 2026, 12, 21);
riga('polo_sud_2026_estate', 'polo_sud', 2026, 12, 21);
riga('polo_sud_2026_inverno', 'polo_sud', 2026, 6, 21);

// Days on which a limit is crossed once, or a kind of night begins, found by
// walking through the year.
function primo(luogo, anno, mese_da, prova) {
    const [lat, lon, fuso] = luoghi[luogo];
    const giorno = primo_giorno(anno, mese_da, 250, (a, m, d) => prova(crepuscoli_esatti(a, m, d, lat, lon, fuso)));
    if (giorno === null) throw new Error(`${luogo} ${anno}: not found from month ${mese_da}`);
    return giorno;
}
const una_volta = (n) => (c) => c[n].tipo === 'solo_salita' || c[n].tipo === 'solo_discesa';
riga('tromso_2026_civile_una_volta_primavera', 'tromso', ...primo('tromso', 2026, 4, una_volta('civile')));
riga('tromso_2026_civile_una_volta_estate', 'tromso', ...primo('tromso', 2026, 7, una_volta('civile')));
riga('tromso_2026_nautico_una_volta', 'tromso', ...primo('tromso', 2026, 3, una_volta('nautico')));
riga('tromso_2026_astronomico_una_volta', 'tromso', ...primo('tromso', 2026, 3, una_volta('astronomico')));
riga('tromso_2026_prima_notte_bianca', 'tromso', ...primo('tromso', 2026, 4, (c) => c.piu_buio === 'civile'));
riga('tromso_2026_inizio_notte_polare', 'tromso', ...primo('tromso', 2026, 10, (c) => c.piu_chiaro === 'civile'));
riga('helsinki_2026_senza_buio', 'helsinki', ...primo('helsinki', 2026, 4, (c) => c.piu_buio === 'astronomico'));
riga('polo_nord_2026_civile_una_volta', 'polo_nord', ...primo('polo_nord', 2026, 2, una_volta('civile')));
riga('polo_sud_2026_nautico_una_volta', 'polo_sud', ...primo('polo_sud', 2026, 3, una_volta('nautico')));

const angolo = (g) => (g === null ? '-' : g.toFixed(3));

const intestazione = [
    '# Reference twilight and directions, written by tools/preciso/crepuscoli.mjs',
    '# from astronomy-engine 2.1.19 (MIT licence); see tools/preciso/README.md.',
    '# The Sun\'s centre, airless: dawn (inizio_) rising through and dusk (fine_)',
    '# setting through -6 (civile), -12 (nautico), -18 (astronomico) degrees within',
    '# the solar day (12 hours either side of the transit nearest to 12:00 of the',
    '# date). Times: zone standard time from 00:00 of the date, [-]HH:MM:SS.sss, not',
    '# wrapped; "-" for a crossing that does not happen. piu_buio, piu_chiaro: the',
    '# darkest and brightest band reached (notte, astronomico, nautico, civile,',
    '# giorno). azimut_alba, azimut_tramonto: the centre at sunrise and sunset,',
    '# degrees from north, clockwise; altezza_mezzodi: the centre at the transit,',
    '# degrees. lat, lon: degrees, north and east positive; fuso: zone hours east.',
    ['nome', 'data', 'lat', 'lon', 'fuso', 'piu_buio', 'piu_chiaro',
     'inizio_astronomico', 'inizio_nautico', 'inizio_civile', 'fine_civile', 'fine_nautico', 'fine_astronomico',
     'azimut_alba', 'azimut_tramonto', 'altezza_mezzodi'].join('\t'),
];
const corpo = righe.map(({ nome, luogo, anno, mese, giorno }) => {
    const [lat, lon, fuso] = luoghi[luogo];
    const c = crepuscoli_esatti(anno, mese, giorno, lat, lon, fuso);
    return [nome, data_iso(anno, mese, giorno), lat.toFixed(4), lon.toFixed(4), fuso, c.piu_buio, c.piu_chiaro,
            orario(c.astronomico.salita), orario(c.nautico.salita), orario(c.civile.salita),
            orario(c.civile.discesa), orario(c.nautico.discesa), orario(c.astronomico.discesa),
            angolo(c.azimut_alba), angolo(c.azimut_tramonto), angolo(c.altezza_mezzodi)].join('\t');
});
scrivi_tabella('crepuscoli.mjs', file, intestazione, corpo);
