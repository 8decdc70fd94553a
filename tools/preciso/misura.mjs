// Measures the program's precise computation against astronomy-engine on
// random sites and dates: for sunrise, true noon and sunset, the share of
// events whose printed minute is the exact time rounded to the nearest minute,
// the largest distance between the printed minute and the exact time, and the
// distance between the two computations before rounding.
//
//   node misura.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--da ANNO] [--a ANNO]
//
// PATH is the program's preciso_da_righe (default: build/tests/ of the
// repository). Sites: latitude uniform in -GRADI..GRADI (65), longitude
// uniform, zone the whole hours nearest to longitude / 15; dates uniform in
// 1901-2099, or from --da to --a (years 1 to 9999). Exit status 1 when a target is missed: 99 % of the minutes equal,
// and no printed minute more than one minute from the exact time.

import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { eventi_esatti, minuto } from './eventi.mjs';

const qui = path.dirname(fileURLToPath(import.meta.url));
const opzioni = { eseguibile: path.join(qui, '..', '..', 'build', 'tests', 'preciso_da_righe'), casi: 5000, seme: 12, 'lat-max': 65, da: 1901, a: 2099 };
for (let i = 2; i < process.argv.length; i += 2) {
    const nome = process.argv[i].replace(/^--/, '');
    if (!(nome in opzioni) || i + 1 >= process.argv.length) {
        console.error(`uso: node misura.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--da ANNO] [--a ANNO]`);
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
// Date.UTC takes years 0 to 99 as 1900 to 1999: set the year afterwards.
const utc = (anno, mese, giorno) => { const d = new Date(Date.UTC(2000, mese, giorno)); d.setUTCFullYear(anno, mese, giorno); return d.getTime(); };
const primo = utc(opzioni.da, 0, 1), ultimo = utc(opzioni.a, 11, 31);
const casi = [];
for (let i = 0; i < opzioni.casi; i++) {
    const lat = (2 * caso() - 1) * opzioni['lat-max'];
    const lon = 360 * caso() - 180;
    const fuso = Math.max(-12, Math.min(12, Math.round(lon / 15)));
    const d = new Date(primo + Math.floor(caso() * ((ultimo - primo) / 86400e3 + 1)) * 86400e3);
    casi.push({ anno: d.getUTCFullYear(), mese: d.getUTCMonth() + 1, giorno: d.getUTCDate(), lat, lon, fuso });
}

const due = (n) => String(n).padStart(2, '0');
const ingresso = casi.map((c) => `${String(c.anno).padStart(4, '0')}-${due(c.mese)}-${due(c.giorno)} ${c.lat.toFixed(6)} ${c.lon.toFixed(6)} ${c.fuso}`).join('\n') + '\n';
const inizio_cpp = process.hrtime.bigint();
const esito = spawnSync(opzioni.eseguibile, [], { input: ingresso, encoding: 'utf8', maxBuffer: 1 << 28 });
const ms_cpp = Number(process.hrtime.bigint() - inizio_cpp) / 1e6;
if (esito.status !== 0) {
    console.error(`${opzioni.eseguibile}: ${esito.error ?? esito.stderr}`);
    process.exit(2);
}
const righe = esito.stdout.trim().split('\n');

// "ore/minuti" or "-".
const leggi = (campo) => {
    if (campo === '-') return null;
    const [ore, minuti] = campo.split('/');
    return { ore: Number(ore), minuti: Number(minuti) };
};

const nomi = ['alba', 'mezzodi', 'tramonto'];
const misure = Object.fromEntries(nomi.map((n) => [n, { eventi: 0, uguali: 0, scarti: [], peggiore: null, lontano: 0 }]));
let tipi_diversi = 0, peggiore_durata = 0;
const inizio_ae = process.hrtime.bigint();
casi.forEach((c, i) => {
    const [, tipo, alba, mezzodi, tramonto, durata] = righe[i].split(' ');
    const programma = { tipo, alba: leggi(alba), mezzodi: leggi(mezzodi), tramonto: leggi(tramonto), durata: leggi(durata) };
    const esatto = eventi_esatti(c.anno, c.mese, c.giorno, c.lat, c.lon, c.fuso);
    if (programma.tipo !== esatto.tipo) {
        tipi_diversi++;
        console.log(`tipo diverso: ${righe[i]}  astronomy-engine ${esatto.tipo}`);
        return;
    }
    peggiore_durata = Math.max(peggiore_durata, Math.abs(programma.durata.ore - esatto.durata) * 3600);
    for (const n of nomi) {
        const p = programma[n], e = esatto[n];
        if (p === null || e === null) continue;
        const m = misure[n];
        m.eventi++;
        if (p.minuti === minuto(e)) m.uguali++;
        const scarto = Math.abs(p.ore - e) * 3600;  // seconds between the two computations
        m.scarti.push(scarto);
        const lontano = Math.abs(p.minuti - e * 60);  // printed minute vs exact time, minutes
        if (lontano > m.lontano) { m.lontano = lontano; }
        if (m.peggiore === null || scarto > m.peggiore.scarto) m.peggiore = { scarto, riga: righe[i], caso: c };
    }
});
const ms_ae = Number(process.hrtime.bigint() - inizio_ae) / 1e6;

const quantile = (v, q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
let mancato = tipi_diversi > 0;
console.log(`${casi.length} sites and dates, |lat| <= ${opzioni['lat-max']}, ${opzioni.da}-${opzioni.a}, seed ${opzioni.seme}`);
console.log(`program: ${ms_cpp.toFixed(0)} ms in all; astronomy-engine: ${ms_ae.toFixed(0)} ms`);
console.log(`kind of day differs on ${tipi_diversi}; largest day-length difference ${peggiore_durata.toFixed(3)} s`);
console.log('event      events  same minute   printed vs exact: max (min)   program vs exact: p50 / p95 / max (s)');
for (const n of nomi) {
    const m = misure[n];
    m.scarti.sort((a, b) => a - b);
    const quota = m.eventi ? (100 * m.uguali) / m.eventi : 100;
    if (quota < 99 || m.lontano > 1) mancato = true;
    console.log(`${n.padEnd(10)} ${String(m.eventi).padStart(6)}  ${quota.toFixed(2).padStart(9)} %   ${m.lontano.toFixed(3).padStart(24)}   ` +
        `${quantile(m.scarti, 0.5).toFixed(3)} / ${quantile(m.scarti, 0.95).toFixed(3)} / ${m.scarti[m.scarti.length - 1].toFixed(3)}`);
}
for (const n of nomi) {
    const p = misure[n].peggiore;
    if (p) console.log(`largest ${n} difference: ${p.riga}  (lat ${p.caso.lat.toFixed(4)} lon ${p.caso.lon.toFixed(4)} zone ${p.caso.fuso})`);
}
process.exit(mancato ? 1 : 0);
