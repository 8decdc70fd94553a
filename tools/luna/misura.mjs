// Measures the program's Moon against astronomy-engine on random sites and
// dates: for moonrise, transit and moonset, the share of events whose printed
// minute is the exact time rounded to the nearest minute (of all events, and
// of those whose exact time lies more than 2 seconds from a half minute), the
// largest distance between printed minute and exact time, and the distance
// between the two computations; the days whose kind differs (with or without
// moonrise or moonset); the principal phases, the illuminated fraction, the
// age, perigee and apogee.
//
//   node misura.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--da ANNO] [--a ANNO]
//
// PATH is the program's luna_da_righe (default: build/tests/ of the
// repository). Sites and dates as tools/preciso/misura.mjs draws them
// (latitude uniform in -GRADI..GRADI, 60 by default). Exit status 1 when a
// target is missed: 99.5 % of the minutes equal outside the band around the
// half minute, the same days with and without moonrise and moonset, every
// principal phase within 30 seconds, the illuminated fraction within 0.1
// points.

import { luna_del_giorno } from './eventi_luna.mjs';
import { aggiungi, esegui, eseguibile_predefinito, generatore, leggi_opzioni, leggi_orario, luoghi_e_date, nuova_misura,
         quota, riga_misura, stampa_peggiori } from '../preciso/misura_comune.mjs';
import { minuto } from '../preciso/tabella.mjs';

const opzioni = leggi_opzioni({ eseguibile: eseguibile_predefinito('luna_da_righe'), casi: 2000, seme: 26, 'lat-max': 60, da: 1901, a: 2099 },
    'uso: node misura.mjs [--eseguibile PATH] [--casi N] [--seme S] [--lat-max GRADI] [--da ANNO] [--a ANNO]');

const caso = generatore(opzioni.seme);
const luogo_e_data = luoghi_e_date(caso, opzioni.da, opzioni.a);
const casi = [];
for (let i = 0; i < opzioni.casi; i++)
    casi.push(luogo_e_data((2 * caso() - 1) * opzioni['lat-max']));

const { righe, ms: ms_cpp } = esegui(opzioni.eseguibile, casi);

// Within 2 seconds of a half minute: where the minute may go either way.
const sul_filo = (ore) => { const s = ore * 3600 - 30; return Math.abs(s - 60 * Math.round(s / 60)) <= 2; };

const nomi = ['sorge', 'culmina', 'tramonta'];
const misure = Object.fromEntries(nomi.map((n) => [n, nuova_misura()]));
const fuori = Object.fromEntries(nomi.map((n) => [n, { eventi: 0, uguali: 0 }]));
let tipi_diversi = 0, altri_diversi = 0, eventi_diversi = 0;
const scarti = { fase: [], illuminata: [], eta: [], apside: [], distanza: [], altezza: [], azimut: [] };
let fasi_diverse = 0, apsidi_diverse = 0, ascendenti_diversi = 0, fasi_giorno_diverse = 0;
const inizio_ae = process.hrtime.bigint();
casi.forEach((c, i) => {
    const campi = righe[i].split(' ');
    const [, tipo, sorge, culmina, tramonta, sorge_ancora, tramonta_ancora] = campi;
    const [altezza, illuminata, eta, , fase, ascendente, fase_principale, ora_fase, apside, ora_apside, distanza] = campi.slice(7);
    const p = { tipo, sorge: leggi_orario(sorge), culmina: leggi_orario(culmina), tramonta: leggi_orario(tramonta) };
    const e = luna_del_giorno(c.anno, c.mese, c.giorno, c.lat, c.lon, c.fuso);
    if (p.tipo !== e.tipo) {
        tipi_diversi++;
        console.log(`tipo diverso: ${righe[i]}  astronomy-engine ${e.tipo} (lat ${c.lat.toFixed(4)} lon ${c.lon.toFixed(4)} zone ${c.fuso})`);
    }
    if ((sorge_ancora !== '-') !== (e.sorge_ancora !== null) || (tramonta_ancora !== '-') !== (e.tramonta_ancora !== null))
        altri_diversi++;
    for (const n of nomi) {
        const x = p[n], y = e[n];
        if ((x === null) !== (y === null)) {
            if (n === 'culmina') eventi_diversi++;
            continue;
        }
        if (x === null) continue;
        aggiungi(misure[n], x, y, righe[i], c);
        if (!sul_filo(y)) {
            fuori[n].eventi++;
            if (x.minuti === minuto(y)) fuori[n].uguali++;
        }
    }
    if (e.culmina !== null && p.culmina !== null) scarti.altezza.push(Math.abs(Number(altezza) - e.altezza_culmina));
    scarti.illuminata.push(Math.abs(Number(illuminata) - e.illuminata) * 100);
    // A new moon within seconds of 12:00 may fall on either side of it: then
    // the two ages are a lunation apart.
    const eta_diversa = Math.abs(Number(eta) - e.eta);
    scarti.eta.push(Math.min(eta_diversa, Math.abs(eta_diversa - 29.53)) * 86400);
    if (fase !== e.fase) fasi_giorno_diverse++;
    if ((ascendente === '1') !== e.ascendente) ascendenti_diversi++;
    if ((fase_principale === '-' ? null : fase_principale) !== e.fase_principale) fasi_diverse++;
    else if (e.fase_principale !== null) scarti.fase.push(Math.abs(leggi_orario(ora_fase).ore - e.ora_fase) * 3600);
    if ((apside === '-' ? null : apside) !== e.apside) apsidi_diverse++;
    else if (e.apside !== null) {
        scarti.apside.push(Math.abs(leggi_orario(ora_apside).ore - e.ora_apside) * 60);
        scarti.distanza.push(Math.abs(Number(distanza) - e.distanza));
    }
});
const ms_ae = Number(process.hrtime.bigint() - inizio_ae) / 1e6;

const q = (v, p) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : NaN; };
const tre = (v, d = 3) => `${q(v, 0.5).toFixed(d)} / ${q(v, 0.95).toFixed(d)} / ${q(v, 1).toFixed(d)}`;

let mancato = tipi_diversi > 0;
console.log(`${casi.length} sites and dates, |lat| <= ${opzioni['lat-max']}, ${opzioni.da}-${opzioni.a}, seed ${opzioni.seme}`);
console.log(`program: ${ms_cpp.toFixed(0)} ms in all; astronomy-engine: ${ms_ae.toFixed(0)} ms`);
console.log(`kind of day differs on ${tipi_diversi}; a transit on one side only on ${eventi_diversi}; a second moonrise or moonset on one side only on ${altri_diversi}`);
console.log('event      events  same minute   printed vs exact: max (min)   program vs exact: p50 / p95 / max (s)   outside +-2 s of :30');
for (const n of nomi) {
    const m = misure[n], f = fuori[n];
    const share = f.eventi ? (100 * f.uguali) / f.eventi : 100;
    if (share < 99.5 || m.lontano > 1) mancato = true;
    console.log(`${riga_misura(n, 10, m)}   ${share.toFixed(2)} % of ${f.eventi}`);
}
stampa_peggiori(misure);
if (q(scarti.fase, 1) > 30 || fasi_diverse > 0 || q(scarti.illuminata, 1) > 0.1) mancato = true;
console.log(`principal phases: ${scarti.fase.length}, on another day ${fasi_diverse}; program vs exact p50 / p95 / max ${tre(scarti.fase, 1)} s`);
console.log(`illuminated fraction at 12:00, points: ${tre(scarti.illuminata, 4)}`);
console.log(`age at 12:00, s: ${tre(scarti.eta, 1)}`);
console.log(`altitude at transit, degrees: ${tre(scarti.altezza, 5)}`);
console.log(`perigee and apogee: ${scarti.apside.length}, on another day ${apsidi_diverse}; time p50 / p95 / max ${tre(scarti.apside, 2)} min; distance ${tre(scarti.distanza, 1)} km`);
console.log(`phase of the day differs on ${fasi_giorno_diverse}; ascendente on ${ascendenti_diversi}`);
process.exit(mancato ? 1 : 0);
