// Writes the table of the Moon's reference days, tests/dati/eventi_luna.tsv,
// from astronomy-engine (see eventi_luna.mjs and README.md). With --verifica
// it writes nothing and checks that the file holds what it would write.
//
//   node genera.mjs [--verifica]

import { luna_del_giorno } from './eventi_luna.mjs';
import { data_iso, destinazione, dopo, orario, scrivi_tabella } from '../preciso/tabella.mjs';

const file = destinazione('eventi_luna.tsv');

// Sites: latitude and longitude in degrees (north and east positive), zone
// hours east of Greenwich, standard time.
const luoghi = {
    predefinito: [45.4, 9.25, 1],  // 45°24' N, 9°15' E, the program's default site
    roma: [41.9028, 12.4964, 1],
    palermo: [38.1157, 13.3613, 1],
    quito: [-0.1807, -78.4678, -5],
    kiritimati: [1.8721, -157.4278, 14],  // the zone is on the far side of the date line
    sydney: [-33.8688, 151.2093, 10],
    citta_del_capo: [-33.9249, 18.4241, 2],
    ushuaia: [-54.8019, -68.3030, -3],
    tromso: [69.6492, 18.9553, 1],
    longyearbyen: [78.2232, 15.6267, 1],
    // Sites that keep a zone of the time-zone database (the program's
    // --zona), with its standard offset of any size and its own summer time;
    // their coordinates whole seconds of arc, as the program's sites hold them.
    kolkata: [22.57, 88.36, 5.5, 'Asia/Kolkata'],        // 22°34'12" N, 88°21'36" E
    kathmandu: [27.7, 85.32, 5.75, 'Asia/Kathmandu'],    // 27°42' N, 85°19'12" E
    sydney_zona: [-33.87, 151.21, 10, 'Australia/Sydney'],  // 33°52'12" S, 151°12'36" E
    st_johns: [47.56, -52.71, -3.5, 'America/St_Johns'],    // 47°33'36" N, 52°42'36" W
};

// Italy's legal time on a date: summer time at 12:00 local time by the
// zone Europe/Rome of the time-zone database (as the program reads it).
const formato = new Intl.DateTimeFormat('en', { timeZone: 'Europe/Rome', timeZoneName: 'shortOffset' });
function estiva(anno, mese, giorno) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese - 1, giorno);
    d.setUTCHours(11, 0, 0, 0);  // 12:00 of standard time
    const scarto = formato.formatToParts(d).find((p) => p.type === 'timeZoneName').value;
    return scarto === 'GMT+2' ? 1 : 0;
}

// The summer hours of a zone's clock on a date: its offset at 12:00 of its
// standard time (`fuso` hours east) less that standard offset.
function estiva_della_zona(zona, fuso, anno, mese, giorno) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese - 1, giorno);
    d.setTime(d.getTime() + (12 - fuso) * 3600e3);
    const f = new Intl.DateTimeFormat('en', { timeZone: zona, timeZoneName: 'longOffset' });
    const scarto = f.formatToParts(d).find((p) => p.type === 'timeZoneName').value;  // "GMT+05:30", "GMT"
    const m = /^GMT(?:([+-])(\d\d):(\d\d))?$/.exec(scarto);
    const ore = m[1] ? (m[1] === '-' ? -1 : 1) * (Number(m[2]) + Number(m[3]) / 60) : 0;
    return ore - fuso;
}

const righe = [];
// legale: the report's summer-time option (Italy's legal time added when in force).
function riga(nome, luogo, [anno, mese, giorno], legale = false) {
    righe.push({ nome, luogo, anno, mese, giorno, legale });
}

// legale for a site with a zone: the report adds the zone's own summer time.
function calcola({ luogo, anno, mese, giorno, legale }) {
    const [lat, lon, fuso, zona] = luoghi[luogo];
    const estiva_di = zona ? (...d) => estiva_della_zona(zona, fuso, ...d) : estiva;
    const e0 = legale ? estiva_di(anno, mese, giorno) : 0;
    const e1 = legale ? estiva_di(...dopo(anno, mese, giorno, 1)) : 0;
    return { e0, e1, luna: luna_del_giorno(anno, mese, giorno, lat, lon, fuso, e0, e1) };
}

// The first of up to `giorni` days from anno-mese-01 whose Moon passes
// `prova`; an error when none does.
function cerca(luogo, anno, mese, prova, legale = false, giorni = 400) {
    for (let i = 0; i < giorni; i++) {
        const [a, m, g] = dopo(anno, mese, 1, i);
        if (prova(calcola({ luogo, anno: a, mese: m, giorno: g, legale }).luna)) return [a, m, g];
    }
    throw new Error(`${luogo} ${anno}-${mese}: no such day`);
}

// The default site, on Italy's legal time: a day without moonrise, one
// without moonset, each principal phase, a perigee and an apogee, the
// summer-time changes of 2026 (the day before and the day of each).
const leg = true;
riga('predefinito_2026_senza_sorgere', 'predefinito', cerca('predefinito', 2026, 3, (l) => l.tipo === 'senza_sorgere', leg), leg);
riga('predefinito_2026_senza_tramonto', 'predefinito', cerca('predefinito', 2026, 3, (l) => l.tipo === 'senza_tramonto', leg), leg);
for (const fase of ['luna_nuova', 'primo_quarto', 'luna_piena', 'ultimo_quarto'])
    riga(`predefinito_2026_${fase}`, 'predefinito', cerca('predefinito', 2026, 3, (l) => l.fase_principale === fase, leg), leg);
riga('predefinito_2026_perigeo', 'predefinito', cerca('predefinito', 2026, 3, (l) => l.apside === 'perigeo', leg), leg);
riga('predefinito_2026_apogeo', 'predefinito', cerca('predefinito', 2026, 3, (l) => l.apside === 'apogeo', leg), leg);
riga('predefinito_2026_vigilia_cambio_marzo', 'predefinito', [2026, 3, 28], leg);
riga('predefinito_2026_cambio_marzo', 'predefinito', [2026, 3, 29], leg);
riga('predefinito_2026_vigilia_cambio_ottobre', 'predefinito', [2026, 10, 24], leg);
riga('predefinito_2026_cambio_ottobre', 'predefinito', [2026, 10, 25], leg);
riga('predefinito_2026_senza_legale', 'predefinito', [2026, 3, 3]);  // the same full moon on zone time
riga('predefinito_1901_capodanno', 'predefinito', [1901, 1, 1], leg);
riga('predefinito_2099_san_silvestro', 'predefinito', [2099, 12, 31], leg);
// Italy kept summer time from June 1940 to November 1942 without a break.
riga('roma_1941_gennaio', 'roma', [1941, 1, 15], leg);
riga('roma_1941_agosto', 'roma', [1941, 8, 15], leg);
riga('roma_1941_senza_sorgere', 'roma', cerca('roma', 1941, 2, (l) => l.tipo === 'senza_sorgere', leg), leg);
riga('palermo_1950_luna_piena', 'palermo', cerca('palermo', 1950, 6, (l) => l.fase_principale === 'luna_piena', leg), leg);

// The equator, the far side of the date line, the south.
riga('quito_2024_equinozio', 'quito', [2024, 3, 20]);
riga('kiritimati_2010_luglio', 'kiritimati', [2010, 7, 4]);
riga('sydney_2027_senza_sorgere', 'sydney', cerca('sydney', 2027, 1, (l) => l.tipo === 'senza_sorgere'));
riga('sydney_2027_luna_piena', 'sydney', cerca('sydney', 2027, 1, (l) => l.fase_principale === 'luna_piena'));
riga('citta_del_capo_1975_primo_quarto', 'citta_del_capo', cerca('citta_del_capo', 1975, 9, (l) => l.fase_principale === 'primo_quarto'));
riga('ushuaia_2050_senza_tramonto', 'ushuaia', cerca('ushuaia', 2050, 5, (l) => l.tipo === 'senza_tramonto'));

// High latitudes: the Moon up all day and down all day, the days between,
// two moonrises or moonsets in one day.
riga('longyearbyen_2025_sempre_sopra', 'longyearbyen', cerca('longyearbyen', 2025, 1, (l) => l.tipo === 'sempre_sopra'));
riga('longyearbyen_2025_sempre_sotto', 'longyearbyen', cerca('longyearbyen', 2025, 1, (l) => l.tipo === 'sempre_sotto'));
riga('longyearbyen_2025_senza_sorgere', 'longyearbyen', cerca('longyearbyen', 2025, 1, (l) => l.tipo === 'senza_sorgere'));
riga('tromso_2025_sempre_sopra', 'tromso', cerca('tromso', 2025, 1, (l) => l.tipo === 'sempre_sopra'));
riga('tromso_2025_sempre_sotto', 'tromso', cerca('tromso', 2025, 1, (l) => l.tipo === 'sempre_sotto'));
riga('tromso_2025_due_sorgimenti', 'tromso', cerca('tromso', 2025, 1, (l) => l.sorge_ancora !== null || l.tramonta_ancora !== null, false, 800));
riga('tromso_2025_senza_culmine', 'tromso', cerca('tromso', 2025, 1, (l) => l.culmina === null));

// Zones of the database: half and three quarters of an hour, the south's
// summer time in January and not in June and the night it ends, and
// Newfoundland's -3:30 with and without its summer time.
riga('kolkata_2026_luna_piena', 'kolkata', cerca('kolkata', 2026, 1, (l) => l.fase_principale === 'luna_piena', leg), leg);
riga('kolkata_2026_senza_sorgere', 'kolkata', cerca('kolkata', 2026, 6, (l) => l.tipo === 'senza_sorgere', leg), leg);
riga('kathmandu_2026_primo_quarto', 'kathmandu', cerca('kathmandu', 2026, 3, (l) => l.fase_principale === 'primo_quarto', leg), leg);
riga('kathmandu_2026_solstizio', 'kathmandu', [2026, 6, 21], leg);
riga('sydney_zona_2026_gennaio', 'sydney_zona', [2026, 1, 15], leg);
riga('sydney_zona_2026_luna_nuova_gennaio', 'sydney_zona', cerca('sydney_zona', 2026, 1, (l) => l.fase_principale === 'luna_nuova', leg, 31), leg);
riga('sydney_zona_2026_vigilia_cambio_aprile', 'sydney_zona', [2026, 4, 4], leg);
riga('sydney_zona_2026_giugno', 'sydney_zona', [2026, 6, 15], leg);
riga('st_johns_2026_gennaio', 'st_johns', [2026, 1, 15], leg);
riga('st_johns_2026_luglio', 'st_johns', [2026, 7, 15], leg);
riga('st_johns_2026_luglio_senza_legale', 'st_johns', [2026, 7, 15]);
riga('st_johns_2026_senza_tramonto', 'st_johns', cerca('st_johns', 2026, 7, (l) => l.tipo === 'senza_tramonto', leg), leg);

const intestazione = [
    '# Reference days of the Moon, written by tools/luna/genera.mjs from',
    '# astronomy-engine 2.1.19 (MIT licence); see tools/luna/README.md.',
    '# Moonrise and moonset: the upper limb on the sea horizon with 34\' of refraction,',
    '# topocentric, the semidiameter of a 1737.4 km radius; culmina: the upper transit',
    '# of the centre, altezza_culmina its airless altitude (degrees). The day: from',
    '# 00:00 - 30 s of the date\'s clock to 00:00 - 30 s of the next date\'s clock, each',
    '# clock the zone\'s standard time plus estiva (the date) or estiva_domani (the next',
    '# date) hours; legale: 1 when the report adds Italy\'s legal time (estiva from the',
    '# zone Europe/Rome at 12:00 of each date), or for the rows of kolkata, kathmandu,',
    '# sydney_zona and st_johns the summer time of their zone (Asia/Kolkata,',
    '# Asia/Kathmandu, Australia/Sydney, America/St_Johns), whose standard offset is',
    '# fuso. Times: zone standard time from 00:00 of',
    '# the date, [-]HH:MM:SS.sss, not wrapped; "-" for an event that does not happen.',
    '# *_ancora: a second moonrise or moonset in the day. azimut_*: degrees from north',
    '# at the first moonrise and moonset. illuminata: percent, eta: days, both',
    '# geocentric at 12:00 of the date\'s clock. ascendente: 1 when the geocentric',
    '# declination is higher at the day\'s end than at its start. fase_principale,',
    '# ora_fase: a principal phase in the day; apside, ora_apside, distanza (km): a',
    '# perigee or apogee in the day.',
    ['nome', 'data', 'lat', 'lon', 'fuso', 'legale', 'estiva', 'estiva_domani', 'tipo', 'sorge', 'culmina', 'tramonta',
     'sorge_ancora', 'tramonta_ancora', 'azimut_sorge', 'azimut_tramonta', 'altezza_culmina', 'illuminata', 'eta', 'fase',
     'ascendente', 'fase_principale', 'ora_fase', 'apside', 'ora_apside', 'distanza'].join('\t'),
];
const angolo = (x, d) => (x === null ? '-' : x.toFixed(d));
const corpo = righe.map((r) => {
    const [lat, lon, fuso] = luoghi[r.luogo];
    const { e0, e1, luna: l } = calcola(r);
    return [r.nome, data_iso(r.anno, r.mese, r.giorno), lat.toFixed(4), lon.toFixed(4), fuso, r.legale ? 1 : 0, e0, e1, l.tipo,
            orario(l.sorge), orario(l.culmina), orario(l.tramonta), orario(l.sorge_ancora), orario(l.tramonta_ancora),
            angolo(l.azimut_sorge, 4), angolo(l.azimut_tramonta, 4), l.altezza_culmina.toFixed(4), (100 * l.illuminata).toFixed(4),
            l.eta.toFixed(6), l.fase, l.ascendente ? 1 : 0, l.fase_principale ?? '-', orario(l.ora_fase), l.apside ?? '-',
            orario(l.ora_apside), angolo(l.distanza, 1)].join('\t');
});
scrivi_tabella('genera.mjs', file, intestazione, corpo);
