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

import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { crepuscoli_esatti } from './eventi_crepuscoli.mjs';
import { minuto } from './eventi.mjs';

const qui = path.dirname(fileURLToPath(import.meta.url));
const opzioni = { eseguibile: path.join(qui, '..', '..', 'build', 'tests', 'crepuscoli_da_righe'), casi: 5000, seme: 20,
                  'lat-max': 65, nord: 2000 };
for (let i = 2; i < process.argv.length; i += 2) {
    const nome = process.argv[i].replace(/^--/, '');
    if (!(nome in opzioni) || i + 1 >= process.argv.length) {
        console.error('uso: node misura_crepuscoli.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--nord N]');
        process.exit(2);
    }
    opzioni[nome] = nome === 'eseguibile' ? process.argv[i + 1] : Number(process.argv[i + 1]);
}

// A small seeded generator (mulberry32), so that a run can be repeated.
function generatore(seme) {
    let s = seme >>> 0;
    return () => {
        s = (s + 0x6D2B79F5) >>> 0;
        let t = s;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const caso = generatore(opzioni.seme);
const primo = Date.UTC(1901, 0, 1), ultimo = Date.UTC(2099, 11, 31);
const casi = [];
function aggiungi(lat, nord) {
    const lon = 360 * caso() - 180;
    const fuso = Math.max(-12, Math.min(12, Math.round(lon / 15)));
    const d = new Date(primo + Math.floor(caso() * ((ultimo - primo) / 86400e3 + 1)) * 86400e3);
    casi.push({ anno: d.getUTCFullYear(), mese: d.getUTCMonth() + 1, giorno: d.getUTCDate(), lat, lon, fuso, nord });
}
for (let i = 0; i < opzioni.casi; i++)
    aggiungi((2 * caso() - 1) * opzioni['lat-max'], false);
for (let i = 0; i < opzioni.nord; i++)
    aggiungi(60 + 10 * caso(), true);

const due = (n) => String(n).padStart(2, '0');
const ingresso = casi.map((c) => `${c.anno}-${due(c.mese)}-${due(c.giorno)} ${c.lat.toFixed(6)} ${c.lon.toFixed(6)} ${c.fuso}`).join('\n') + '\n';
const inizio_cpp = process.hrtime.bigint();
const esito = spawnSync(opzioni.eseguibile, [], { input: ingresso, encoding: 'utf8', maxBuffer: 1 << 28 });
const ms_cpp = Number(process.hrtime.bigint() - inizio_cpp) / 1e6;
if (esito.status !== 0) {
    console.error(`${opzioni.eseguibile}: ${esito.error ?? esito.stderr}`);
    process.exit(2);
}
const righe = esito.stdout.trim().split('\n');

// "ore/minuti" or "-"; an angle or "-".
const leggi = (campo) => {
    if (campo === '-') return null;
    const [ore, minuti] = campo.split('/');
    return { ore: Number(ore), minuti: Number(minuti) };
};
const angolo = (campo) => (campo === '-' ? null : Number(campo));
const fra_azimut = (a, b) => { const d = Math.abs(a - b) % 360; return d > 180 ? 360 - d : d; };

const nomi = ['inizio_civile', 'fine_civile', 'inizio_nautico', 'fine_nautico', 'inizio_astronomico', 'fine_astronomico'];
const misure = Object.fromEntries(nomi.map((n) => [n, { eventi: 0, uguali: 0, scarti: [], lontano: 0, peggiore: null }]));
let passaggi_diversi = 0, tipi_diversi = 0, tipi_nord = 0, tipi_diversi_nord = 0;
let azimut_max = 0, azimut_eventi = 0, altezza_max = 0;
const tipi_visti = new Map();
const inizio_ae = process.hrtime.bigint();
casi.forEach((c, i) => {
    const campi = righe[i].split(' ');
    const [, piu_buio, piu_chiaro] = campi;
    const tempi = campi.slice(3, 9).map(leggi);  // civile, nautico, astronomico: salita, discesa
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
        const m = misure[n];
        m.eventi++;
        if (p.minuti === minuto(x)) m.uguali++;
        const scarto = Math.abs(p.ore - x) * 3600;
        m.scarti.push(scarto);
        m.lontano = Math.max(m.lontano, Math.abs(p.minuti - x * 60));
        if (m.peggiore === null || scarto > m.peggiore.scarto) m.peggiore = { scarto, riga: righe[i], caso: c };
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

const quantile = (v, q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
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
    m.scarti.sort((a, b) => a - b);
    tutti += m.eventi; tutti_uguali += m.uguali;
    const quota = m.eventi ? (100 * m.uguali) / m.eventi : 100;
    if (m.lontano > 1) mancato = true;
    console.log(`${n.padEnd(19)} ${String(m.eventi).padStart(6)}  ${quota.toFixed(2).padStart(9)} %   ${m.lontano.toFixed(3).padStart(24)}   ` +
        `${quantile(m.scarti, 0.5).toFixed(3)} / ${quantile(m.scarti, 0.95).toFixed(3)} / ${m.scarti[m.scarti.length - 1].toFixed(3)}`);
}
const quota_tutti = tutti ? (100 * tutti_uguali) / tutti : 100;
if (quota_tutti < 99.9) mancato = true;
console.log(`all twilight events: ${tutti}, same minute ${quota_tutti.toFixed(3)} %`);
for (const n of nomi) {
    const p = misure[n].peggiore;
    if (p) console.log(`largest ${n} difference: ${p.riga}  (lat ${p.caso.lat.toFixed(4)} lon ${p.caso.lon.toFixed(4)} zone ${p.caso.fuso})`);
}
process.exit(mancato ? 1 : 0);
