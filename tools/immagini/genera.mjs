// Regenerates the program's pictures into data/:
//   node genera.mjs                 all of them
//   node genera.mjs terra sole ...  only some (terra, sole, titolo, icona)
import { generaTerre } from './terra.mjs';
import { generaSole } from './sole.mjs';
import { generaTitolo } from './titolo.mjs';
import { generaIcona } from './icona.mjs';

const lavori = { terra: generaTerre, sole: generaSole, titolo: generaTitolo, icona: generaIcona };
const scelti = process.argv.slice(2);
for (const nome of scelti) {
  if (!(nome in lavori)) {
    console.error(`sconosciuto: ${nome} (scegliere tra ${Object.keys(lavori).join(', ')})`);
    process.exit(2);
  }
}
for (const [nome, lavoro] of Object.entries(lavori)) {
  if (scelti.length === 0 || scelti.includes(nome)) lavoro();
}
