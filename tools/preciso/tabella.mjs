// What genera.mjs and crepuscoli.mjs share: the days of their walks through
// the year, the date and time fields of a reference table, and writing a
// table (or, with --verifica, checking that the file holds it).

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const qui = path.dirname(fileURLToPath(import.meta.url));

// The table `nome` of tests/dati/.
export function destinazione(nome) {
    return path.join(qui, '..', '..', 'tests', 'dati', nome);
}

// The day `giorni` days after a date.
export function dopo(anno, mese, giorno, giorni) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese - 1, giorno + giorni);
    return [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()];
}

// The first of `giorni` days from the 1st of `mese_da` for which
// prova(anno, mese, giorno) holds, as [anno, mese, giorno]; null when none.
export function primo_giorno(anno, mese_da, giorni, prova) {
    for (let i = 0; i < giorni; i++) {
        const [a, m, d] = dopo(anno, mese_da, 1, i);
        if (prova(a, m, d)) return [a, m, d];
    }
    return null;
}

// AAAA-MM-GG.
export function data_iso(anno, mese, giorno) {
    return `${String(anno).padStart(4, '0')}-${String(mese).padStart(2, '0')}-${String(giorno).padStart(2, '0')}`;
}

// Decimal hours as [-]HH:MM:SS.sss, hours not wrapped.
export function orario(ore) {
    if (ore === null) return '-';
    const ms = Math.round(Math.abs(ore) * 3600e3);
    const h = Math.floor(ms / 3600e3), mi = Math.floor(ms / 60e3) % 60, s = (ms % 60e3) / 1000;
    const due = (n) => String(n).padStart(2, '0');
    return `${ore < 0 ? '-' : ''}${due(h)}:${due(mi)}:${s.toFixed(3).padStart(6, '0')}`;
}

// The nearest whole minute of decimal hours; 30 seconds go up.
export function minuto(ore) {
    return Math.floor(ore * 60 + 0.5);
}

// Writes the header lines and the rows to `file`, or with --verifica on the
// command line checks that it holds them (exit status 1 when not). `script`
// names the writer in the messages.
export function scrivi_tabella(script, file, intestazione, corpo) {
    const testo = [...intestazione, ...corpo].join('\n') + '\n';
    if (process.argv.includes('--verifica')) {
        const attuale = readFileSync(file, 'utf8');
        if (attuale !== testo) {
            console.error(`${file}: differs from what ${script} writes`);
            process.exit(1);
        }
        console.log(`${file}: ${corpo.length} rows, as ${script} writes them`);
    } else {
        writeFileSync(file, testo);
        console.log(`${file}: ${corpo.length} rows`);
    }
}
