// The two tables as they are built in: the ephemeris of 2003, rounded, with
// the fixed rows of righe_fisse.mjs laid over it and every entry held within
// the table's bounds.

import { effemeride_anno } from './effemeride.mjs';
import { TABELLE, scrivi_tabella } from './formato.mjs';
import { RIGHE_DI_RIFERIMENTO, CORREZIONI, LIMITI } from './righe_fisse.mjs';

// Returns, for each table name, its values in units, its bytes and the days
// that had to be held at a bound; `effemeride` is what effemeride_anno() gives.
export function costruisci_tabelle(effemeride = effemeride_anno()) {
    const risultato = {};
    for (const nome of Object.keys(TABELLE)) {
        const valori = effemeride.arrotondata[nome].slice();
        for (const fisse of [RIGHE_DI_RIFERIMENTO[nome], CORREZIONI[nome]])
            for (const [giorno, valore] of Object.entries(fisse))
                valori[Number(giorno) - 1] = valore;
        const { min, max } = LIMITI[nome];
        const limitati = [];
        valori.forEach((v, i) => {
            if (v < min || v > max) {
                valori[i] = Math.min(max, Math.max(min, v));
                limitati.push({ giorno: i + 1, effemeride: v, valore: valori[i] });
            }
        });
        risultato[nome] = { valori, byte: scrivi_tabella(valori, TABELLE[nome]), limitati };
    }
    return risultato;
}
