// Measures the program's twilight and directions (engine/crepuscoli.h)
// against astronomy-engine on random sites and dates: for the dawn and dusk of
// the three twilights, the share of events whose printed minute is the exact
// time rounded to the nearest minute, the largest distance between the
// printed minute and the exact time, and the distance between the two
// computations before rounding; the azimuths of sunrise and sunset and the
// noon altitude; whether the two agree on which crossings happen and on the
// kind of day (its darkest and brightest band).
//
//   node misura_crepuscoli.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI]
//                              [--nord N]
//
// PATH is the program's crepuscoli_da_righe (default: build/tests/ of the
// repository). Sites: latitude uniform in -GRADI..GRADI (65), longitude
// uniform, zone the whole hours nearest to longitude / 15; dates uniform in
// 1901-2099. Then N more (2000) with latitude uniform in 60..70 north, for
// the kinds of day. Exit status 1 when a target is missed: 99.9 % of the
// minutes equal, no printed minute more than one minute from the exact time,
// azimuths within 0.1 degree, the same crossings and kinds on every day.

import { crepuscoli_esatti } from './eventi_crepuscoli.mjs';
import { aggiungi, esegui, eseguibile_predefinito, generatore, leggi_opzioni, leggi_orario, luoghi_e_date, nuova_misura,
         riga_misura, stampa_peggiori } from './misura_comune.mjs';

const opzioni = leggi_opzioni({ eseguibile: eseguibile_predefinito('crepuscoli_da_righe'), casi: 5000, seme: 20,
                                'lat-max': 65, nord: 2000 },
    'uso: node misura_crepuscoli.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--nord N]');

const caso = generatore(opzioni.seme);
const luogo_e_data = luoghi_e_date(caso, 1901, 2099);
const casi = [];
for (let i = 0; i < opzioni.casi; i++)
    casi.push({ ...luogo_e_data((2 * caso() - 1) * opzioni['lat-max']), nord: false });
for (let i = 0; i < opzioni.nord; i++)
    casi.push({ ...luogo_e_data(60 + 10 * caso()), nord: true });

const { righe, ms: ms_cpp } = esegui(opzioni.eseguibile, casi);

// An angle or "-".
const angolo = (campo) => (campo === '-' ? null : Number(campo));
const fra_azimut = (a, b) => { const d = Math.abs(a - b) % 360; return d > 180 ? 360 - d : d; };

const nomi = ['inizio_civile', 'fine_civile', 'inizio_nautico', 'fine_nautico', 'inizio_astronomico', 'fine_astronomico'];
const misure = Object.fromEntries(nomi.map((n) => [n, nuova_misura()]));
let passaggi_diversi = 0, tipi_diversi = 0, tipi_nord = 0, tipi_diversi_nord = 0;
let azimut_max = 0, azimut_eventi = 0, altezza_max = 0;
const tipi_visti = new Map();
const inizio_ae = process.hrtime.bigint();
casi.forEach((c, i) => {
    const campi = righe[i].split(' ');
    const [, piu_buio, piu_chiaro] = campi;
    const tempi = campi.slice(3, 9).map(leggi_orario);  // civile, nautico, astronomico: salita, discesa
    const programma = {
        inizio_civile: tempi[0], fine_civile: tempi[1], inizio_nautico: tempi[2], fine_nautico: tempi[3],
        inizio_astronomico: tempi[4], fine_astronomico: tempi[5],
    };
    const [az_alba, az_tramonto, alt_mezzodi] = campi.slice(9, 12).map(angolo);
    const e = crepuscoli_esatti(c.anno, c.mese, c.giorno, c.lat, c.lon, c.fuso);
    const esatto = {
        inizio_civile: e.civile.salita, fine_civile: e.civile.discesa, inizio_nautico: e.nautico.salita,
        fine_nautico: e.nautico.discesa, inizio_astronomico: e.astronomico.salita, fine_astronomico: e.astronomico.discesa,
    };
    const stesso_tipo = piu_buio === e.piu_buio && piu_chiaro === e.piu_chiaro;
    if (!stesso_tipo) {
        tipi_diversi++;
        console.log(`tipo diverso: ${righe[i]}  astronomy-engine ${e.piu_buio} ${e.piu_chiaro}`);
    }
    if (c.nord) {
        tipi_nord++;
        if (!stesso_tipo) tipi_diversi_nord++;
        const k = `${e.piu_buio}/${e.piu_chiaro}`;
        tipi_visti.set(k, (tipi_visti.get(k) ?? 0) + 1);
    }
    for (const n of nomi) {
        const p = programma[n], x = esatto[n];
        if ((p === null) !== (x === null)) {
            passaggi_diversi++;
            console.log(`${n} diverso: ${righe[i]}  astronomy-engine ${x}`);
            continue;
        }
        if (p === null) continue;
        aggiungi(misure[n], p, x, righe[i], c);
    }
    for (const [p, x] of [[az_alba, e.azimut_alba], [az_tramonto, e.azimut_tramonto]]) {
        if ((p === null) !== (x === null)) { passaggi_diversi++; continue; }
        if (p === null) continue;
        azimut_eventi++;
        azimut_max = Math.max(azimut_max, fra_azimut(p, x));
    }
    altezza_max = Math.max(altezza_max, Math.abs(alt_mezzodi - e.altezza_mezzodi));
});
const ms_ae = Number(process.hrtime.bigint() - inizio_ae) / 1e6;

let mancato = tipi_diversi > 0 || passaggi_diversi > 0 || azimut_max > 0.1;
console.log(`${opzioni.casi} sites and dates, |lat| <= ${opzioni['lat-max']}, and ${opzioni.nord} at 60-70 N; 1901-2099, seed ${opzioni.seme}`);
console.log(`program: ${ms_cpp.toFixed(0)} ms in all; astronomy-engine: ${ms_ae.toFixed(0)} ms`);
console.log(`kind of day differs on ${tipi_diversi} (at 60-70 N: ${tipi_diversi_nord} of ${tipi_nord}); crossings present in one only: ${passaggi_diversi}`);
console.log(`kinds seen at 60-70 N (darkest/brightest): ${[...tipi_visti].map(([k, n]) => `${k} ${n}`).join(', ')}`);
console.log(`azimuth of sunrise and sunset: ${azimut_eventi} events, largest difference ${azimut_max.toFixed(5)} degrees; noon altitude: ${altezza_max.toFixed(5)} degrees`);
console.log('event               events  same minute   printed vs exact: max (min)   program vs exact: p50 / p95 / max (s)');
let tutti = 0, tutti_uguali = 0;
for (const n of nomi) {
    const m = misure[n];
    tutti += m.eventi; tutti_uguali += m.uguali;
    if (m.lontano > 1) mancato = true;
    console.log(riga_misura(n, 19, m));
}
const quota_tutti = tutti ? (100 * tutti_uguali) / tutti : 100;
if (quota_tutti < 99.9) mancato = true;
console.log(`all twilight events: ${tutti}, same minute ${quota_tutti.toFixed(3)} %`);
stampa_peggiori(misure);
process.exit(mancato ? 1 : 0);
