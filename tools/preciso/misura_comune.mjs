// What misura.mjs and misura_crepuscoli.mjs share: their options, the seeded
// random sites and dates, running the program's *_da_righe helper on them, and
// the tally of how far its minutes lie from astronomy-engine's exact times.

import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { minuto } from './tabella.mjs';

const qui = path.dirname(fileURLToPath(import.meta.url));

// The helper `nome` as the build puts it, in build/tests/ of the repository.
export function eseguibile_predefinito(nome) {
    return path.join(qui, '..', '..', 'build', 'tests', nome);
}

// `--nome valore` pairs over `predefinite` (numbers, but for eseguibile); the
// usage line `uso` and exit status 2 for anything else.
export function leggi_opzioni(predefinite, uso) {
    const opzioni = { ...predefinite };
    for (let i = 2; i < process.argv.length; i += 2) {
        const nome = process.argv[i].replace(/^--/, '');
        if (!(nome in opzioni) || i + 1 >= process.argv.length) {
            console.error(uso);
            process.exit(2);
        }
        opzioni[nome] = nome === 'eseguibile' ? process.argv[i + 1] : Number(process.argv[i + 1]);
    }
    return opzioni;
}

// A small seeded generator (mulberry32), so that a run can be repeated.
export function generatore(seme) {
    let s = seme >>> 0;
    return () => {
        s = (s + 0x6D2B79F5) >>> 0;
        let t = s;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Date.UTC takes years 0 to 99 as 1900 to 1999: set the year afterwards.
const utc = (anno, mese, giorno) => { const d = new Date(Date.UTC(2000, mese, giorno)); d.setUTCFullYear(anno, mese, giorno); return d.getTime(); };

// Draws sites and dates from `caso`: for latitude `lat` (already drawn), a
// longitude uniform in -180..180, the zone the whole hours nearest to
// longitude / 15, and a day uniform from 1 January of `da` to 31 December of
// `a`. The draws come in that order.
export function luoghi_e_date(caso, da, a) {
    const primo = utc(da, 0, 1), ultimo = utc(a, 11, 31);
    return (lat) => {
        const lon = 360 * caso() - 180;
        const fuso = Math.max(-12, Math.min(12, Math.round(lon / 15)));
        const d = new Date(primo + Math.floor(caso() * ((ultimo - primo) / 86400e3 + 1)) * 86400e3);
        return { anno: d.getUTCFullYear(), mese: d.getUTCMonth() + 1, giorno: d.getUTCDate(), lat, lon, fuso };
    };
}

// Runs the helper on the cases, one input line each; its output lines and
// the milliseconds it took. Exit status 2 when it fails.
export function esegui(eseguibile, casi) {
    const due = (n) => String(n).padStart(2, '0');
    const ingresso = casi.map((c) => `${String(c.anno).padStart(4, '0')}-${due(c.mese)}-${due(c.giorno)} ${c.lat.toFixed(6)} ${c.lon.toFixed(6)} ${c.fuso}`).join('\n') + '\n';
    const inizio = process.hrtime.bigint();
    const esito = spawnSync(eseguibile, [], { input: ingresso, encoding: 'utf8', maxBuffer: 1 << 28 });
    const ms = Number(process.hrtime.bigint() - inizio) / 1e6;
    if (esito.status !== 0) {
        console.error(`${eseguibile}: ${esito.error ?? esito.stderr}`);
        process.exit(2);
    }
    return { righe: esito.stdout.trim().split('\n'), ms };
}

// A time field of the helper, "ore/minuti", or "-".
export const leggi_orario = (campo) => {
    if (campo === '-') return null;
    const [ore, minuti] = campo.split('/');
    return { ore: Number(ore), minuti: Number(minuti) };
};

// The tally of one kind of event.
export const nuova_misura = () => ({ eventi: 0, uguali: 0, scarti: [], lontano: 0, peggiore: null });

// Adds the helper's time `p` ({ ore, minuti }) of an event whose exact time
// is `x` hours: whether its minute is x rounded, the seconds between the two
// computations, the minutes between the printed minute and x, and the case
// with the largest distance (its helper line `riga`).
export function aggiungi(m, p, x, riga, caso) {
    m.eventi++;
    if (p.minuti === minuto(x)) m.uguali++;
    const scarto = Math.abs(p.ore - x) * 3600;
    m.scarti.push(scarto);
    m.lontano = Math.max(m.lontano, Math.abs(p.minuti - x * 60));
    if (m.peggiore === null || scarto > m.peggiore.scarto) m.peggiore = { scarto, riga, caso };
}

const quantile = (v, q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];

// The share of same minutes, in percent.
export const quota = (m) => (m.eventi ? (100 * m.uguali) / m.eventi : 100);

// One line of the table, the name padded to `larghezza`.
export function riga_misura(nome, larghezza, m) {
    m.scarti.sort((a, b) => a - b);
    return `${nome.padEnd(larghezza)} ${String(m.eventi).padStart(6)}  ${quota(m).toFixed(2).padStart(9)} %   ${m.lontano.toFixed(3).padStart(24)}   ` +
        `${quantile(m.scarti, 0.5).toFixed(3)} / ${quantile(m.scarti, 0.95).toFixed(3)} / ${m.scarti[m.scarti.length - 1].toFixed(3)}`;
}

// The case with the largest distance of each kind of event.
export function stampa_peggiori(misure) {
    for (const [n, m] of Object.entries(misure)) {
        const p = m.peggiore;
        if (p) console.log(`largest ${n} difference: ${p.riga}  (lat ${p.caso.lat.toFixed(4)} lon ${p.caso.lon.toFixed(4)} zone ${p.caso.fuso})`);
    }
}
