// Writes data/decl.txt and data/tm12.txt.
//
//   node genera.mjs [output folder]     (default: the repository's data/)

import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { TABELLE } from './formato.mjs';
import { costruisci_tabelle } from './tabelle.mjs';

const qui = path.dirname(fileURLToPath(import.meta.url));
const cartella = process.argv[2] ?? path.join(qui, '..', '..', 'data');

const tabelle = costruisci_tabelle();
for (const [nome, { byte, limitati }] of Object.entries(tabelle)) {
    for (const { giorno, effemeride, valore } of limitati)
        console.log(`${nome}: day ${giorno} held at ${valore} (ephemeris ${effemeride})`);
    const destinazione = path.join(cartella, TABELLE[nome].file);
    writeFileSync(destinazione, byte);
    console.log(`${TABELLE[nome].file}: ${byte.length} bytes`);
}
