// Reads data/decl.txt and data/tm12.txt back and checks them: the text format,
// the 365 entries, the fixed rows, the bounds, the extremes and sign changes,
// the distance from the ephemeris, and that genera.mjs would write the same
// bytes. Exits with status 1 on the first failed group of checks.
//
//   node verifica.mjs [data folder]     (default: the repository's data/)

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { effemeride_anno } from './effemeride.mjs';
import { TABELLE, leggi_tabella, scrivi_numero } from './formato.mjs';
import { RIGHE_DI_RIFERIMENTO, CORREZIONI, LIMITI, TOLLERANZA } from './righe_fisse.mjs';
import { costruisci_tabelle } from './tabelle.mjs';

const qui = path.dirname(fileURLToPath(import.meta.url));
const cartella = process.argv[2] ?? path.join(qui, '..', '..', 'data');

const errori = [];
const controlla = (condizione, messaggio) => { if (!condizione) errori.push(messaggio); };

const effemeride = effemeride_anno();
const attese = costruisci_tabelle(effemeride);
const letti = {};

for (const [nome, tabella] of Object.entries(TABELLE)) {
    const byte = readFileSync(path.join(cartella, tabella.file));
    let valori;
    try {
        valori = leggi_tabella(byte, tabella);
    } catch (e) {
        errori.push(`${tabella.file}: ${e.message}`);
        continue;
    }
    letti[nome] = valori;
    const testo = (v) => scrivi_numero(v, tabella.cifre);
    console.log(`${tabella.file}: ${byte.length} bytes, ${valori.length} entries`);

    controlla(byte.equals(attese[nome].byte), `${tabella.file}: differs from what genera.mjs writes`);

    for (const [giorno, valore] of Object.entries(RIGHE_DI_RIFERIMENTO[nome]))
        controlla(valori[giorno - 1] === valore,
            `${nome} day ${giorno}: ${testo(valori[giorno - 1])}, expected ${testo(valore)}`);
    for (const [giorno, valore] of Object.entries(CORREZIONI[nome]))
        controlla(valori[giorno - 1] === valore,
            `${nome} day ${giorno}: ${testo(valori[giorno - 1])}, expected ${testo(valore)}`);

    const { min, max } = LIMITI[nome];
    valori.forEach((v, i) => controlla(v >= min && v <= max, `${nome} day ${i + 1}: ${testo(v)} out of bounds`));
    controlla(Math.min(...valori) === min, `${nome}: smallest entry is not ${testo(min)}`);
    controlla(Math.max(...valori) === max, `${nome}: largest entry is not ${testo(max)}`);

    // Distance from the ephemeris, both exact and rounded as the table is.
    const scala = 10 ** tabella.cifre;
    let peggiore_esatta = { d: 0 }, peggiore_arrotondata = { d: 0 };
    valori.forEach((v, i) => {
        const esatta = Math.abs(v / scala - effemeride.esatta[nome][i]);
        const arrotondata = Math.abs(v - effemeride.arrotondata[nome][i]);
        if (esatta > peggiore_esatta.d) peggiore_esatta = { d: esatta, giorno: i + 1 };
        if (arrotondata > peggiore_arrotondata.d) peggiore_arrotondata = { d: arrotondata, giorno: i + 1 };
        controlla(esatta <= TOLLERANZA[nome] / scala + 1e-9,
            `${nome} day ${i + 1}: ${testo(v)} is ${esatta.toFixed(4)} from the ephemeris`);
        controlla(arrotondata <= TOLLERANZA[nome],
            `${nome} day ${i + 1}: ${testo(v)} is ${arrotondata} units from the rounded ephemeris`);
    });
    console.log(`  largest distance from the ephemeris: ${peggiore_esatta.d.toFixed(4)} (day ${peggiore_esatta.giorno}); `
        + `from the rounded ephemeris: ${(peggiore_arrotondata.d / scala).toFixed(tabella.cifre)} (day ${peggiore_arrotondata.giorno})`);
    const cambiate = valori.map((v, i) => [i + 1, v, effemeride.arrotondata[nome][i]]).filter(([, v, e]) => v !== e);
    console.log(`  rows that differ from the rounded ephemeris: `
        + cambiate.map(([g, v, e]) => `${g} (${testo(v)} for ${testo(e)})`).join(', '));
}

if (letti.decl) {
    // The declination is negative up to 20 March and from 23 September on.
    letti.decl.forEach((v, i) => {
        const giorno = i + 1;
        const negativa = giorno <= 79 || giorno >= 266;
        controlla(negativa ? v < 0 : v > 0, `decl day ${giorno}: sign of ${scrivi_numero(v, 2)}`);
    });
}

if (errori.length) {
    for (const e of errori)
        console.error(`FAIL ${e}`);
    process.exit(1);
}
console.log('all checks passed');
