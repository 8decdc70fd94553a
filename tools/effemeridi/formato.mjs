// Text form of the two built-in tables: 365 numbers, each followed by "|",
// then a short trailer (CR LF and NUL bytes). Numbers use "." as the decimal
// point, carry no "+", no exponent and no trailing zeros in the decimals.

export const GIORNI = 365;

export const TABELLE = {
    decl: {
        file: 'decl.txt',
        cifre: 2,                                  // hundredths of a degree
        coda: Buffer.from([0x0d, 0x0a, 0x00, 0x00]),
        // 1 or 2 integer digits, at most 2 decimals.
        forma: /^-?(0|[1-9][0-9]?)(\.[0-9]?[1-9])?$/,
    },
    tm12: {
        file: 'tm12.txt',
        cifre: 3,                                  // thousandths of an hour
        coda: Buffer.from([0x0d, 0x0a, 0x00]),
        // 2 integer digits, 1 to 3 decimals.
        forma: /^[0-9]{2}\.[0-9]{0,2}[1-9]$/,
    },
};

// A whole number of units of 10^-cifre as text: -2301 with 2 digits is
// "-23.01", -800 is "-8", 20 is "0.2", 0 is "0" (never "-0").
export function scrivi_numero(unita, cifre) {
    if (!Number.isInteger(unita))
        throw new Error(`not a whole number of units: ${unita}`);
    const scala = 10 ** cifre;
    const assoluto = Math.abs(unita);
    const intero = Math.floor(assoluto / scala);
    const decimali = String(assoluto % scala).padStart(cifre, '0').replace(/0+$/, '');
    const segno = unita < 0 ? '-' : '';
    return segno + String(intero) + (decimali ? '.' + decimali : '');
}

// The bytes of a table from its 365 values in units.
export function scrivi_tabella(valori, tabella) {
    if (valori.length !== GIORNI)
        throw new Error(`expected ${GIORNI} values, got ${valori.length}`);
    const corpo = valori.map((v) => scrivi_numero(v, tabella.cifre) + '|').join('');
    return Buffer.concat([Buffer.from(corpo, 'ascii'), tabella.coda]);
}

// Reads the bytes back into 365 values in units, checking the whole format;
// throws on the first fault, naming the day.
export function leggi_tabella(byte, tabella) {
    for (const b of byte) {
        const ammesso = (b >= 0x30 && b <= 0x39) || b === 0x2d || b === 0x2e || b === 0x7c
            || b === 0x0d || b === 0x0a || b === 0x00;
        if (!ammesso)
            throw new Error(`byte 0x${b.toString(16)} not allowed`);
    }
    const coda = byte.subarray(byte.length - tabella.coda.length);
    if (!coda.equals(tabella.coda))
        throw new Error('wrong trailer');
    const corpo = byte.subarray(0, byte.length - tabella.coda.length).toString('ascii');
    if (!corpo.endsWith('|'))
        throw new Error('the body does not end with "|"');
    const pezzi = corpo.slice(0, -1).split('|');
    if (pezzi.length !== GIORNI)
        throw new Error(`expected ${GIORNI} numbers, found ${pezzi.length}`);
    return pezzi.map((pezzo, i) => {
        if (!tabella.forma.test(pezzo) || pezzo === '-0')
            throw new Error(`day ${i + 1}: "${pezzo}" is not in the table's number format`);
        const [intero, decimali = ''] = pezzo.replace('-', '').split('.');
        const unita = Number(intero) * 10 ** tabella.cifre + Number(decimali.padEnd(tabella.cifre, '0'));
        return pezzo.startsWith('-') ? -unita : unita;
    });
}
