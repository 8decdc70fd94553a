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

import { eventi_esatti } from './eventi.mjs';
import { aggiungi, esegui, eseguibile_predefinito, generatore, leggi_opzioni, leggi_orario, luoghi_e_date, nuova_misura,
         quota, riga_misura, stampa_peggiori } from './misura_comune.mjs';

const opzioni = leggi_opzioni({ eseguibile: eseguibile_predefinito('preciso_da_righe'), casi: 5000, seme: 12, 'lat-max': 65, da: 1901, a: 2099 },
    'uso: node misura.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--da ANNO] [--a ANNO]');

const caso = generatore(opzioni.seme);
const luogo_e_data = luoghi_e_date(caso, opzioni.da, opzioni.a);
const casi = [];
for (let i = 0; i < opzioni.casi; i++)
    casi.push(luogo_e_data((2 * caso() - 1) * opzioni['lat-max']));

const { righe, ms: ms_cpp } = esegui(opzioni.eseguibile, casi);

const nomi = ['alba', 'mezzodi', 'tramonto'];
const misure = Object.fromEntries(nomi.map((n) => [n, nuova_misura()]));
let tipi_diversi = 0, peggiore_durata = 0;
const inizio_ae = process.hrtime.bigint();
casi.forEach((c, i) => {
    const [, tipo, alba, mezzodi, tramonto, durata] = righe[i].split(' ');
    const programma = { tipo, alba: leggi_orario(alba), mezzodi: leggi_orario(mezzodi), tramonto: leggi_orario(tramonto),
                        durata: leggi_orario(durata) };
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
        aggiungi(misure[n], p, e, righe[i], c);
    }
});
const ms_ae = Number(process.hrtime.bigint() - inizio_ae) / 1e6;

let mancato = tipi_diversi > 0;
console.log(`${casi.length} sites and dates, |lat| <= ${opzioni['lat-max']}, ${opzioni.da}-${opzioni.a}, seed ${opzioni.seme}`);
console.log(`program: ${ms_cpp.toFixed(0)} ms in all; astronomy-engine: ${ms_ae.toFixed(0)} ms`);
console.log(`kind of day differs on ${tipi_diversi}; largest day-length difference ${peggiore_durata.toFixed(3)} s`);
console.log('event      events  same minute   printed vs exact: max (min)   program vs exact: p50 / p95 / max (s)');
for (const n of nomi) {
    const m = misure[n];
    if (quota(m) < 99 || m.lontano > 1) mancato = true;
    console.log(riga_misura(n, 10, m));
}
stampa_peggiori(misure);
process.exit(mancato ? 1 : 0);
