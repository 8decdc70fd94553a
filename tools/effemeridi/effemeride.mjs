// The Sun's apparent declination and the local mean time of true noon for
// each day of a common year, from astronomy-engine (MIT licence), computed at
// 12:00 UT of each day of 2003.
//
// Both tables are kept as whole numbers of their last decimal (hundredths of a
// degree, thousandths of an hour) so that rounding and printing are exact.

import * as Astronomy from 'astronomy-engine';

export const ANNO = 2003;
export const GIORNI = 365;

// Hour angle of the Sun at Greenwich, hours in -12..12, and its declination,
// degrees, both apparent and referred to the true equator of date, seen from
// the centre of the Earth.
function sole(tempo) {
    const eqj = Astronomy.GeoVector(Astronomy.Body.Sun, tempo, true);
    const eqd = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(tempo), eqj);
    const equatoriali = Astronomy.EquatorFromVector(eqd);
    // Greenwich apparent sidereal time minus apparent right ascension.
    let angolo_orario = Astronomy.SiderealTime(tempo) - equatoriali.ra;
    angolo_orario = ((angolo_orario % 24) + 36) % 24 - 12;
    return { angolo_orario, declinazione: equatoriali.dec };
}

// Day k (1 = 1 January) of the year, 12:00 UT. At that instant the mean Sun
// stands on the Greenwich meridian, so the true Sun's hour angle is the
// equation of time (apparent minus mean solar time), and true noon falls at
// 12 h minus it, local mean time.
export function effemeride_esatta(k) {
    const tempo = Astronomy.MakeTime(new Date(Date.UTC(ANNO, 0, k, 12, 0, 0)));
    const { angolo_orario, declinazione } = sole(tempo);
    return { decl: declinazione, tm12: 12 - angolo_orario };
}

// Round half away from zero, to a whole number of units of 10^-cifre; never -0.
export function arrotonda(valore, cifre) {
    const scala = 10 ** cifre;
    const n = Math.sign(valore) * Math.round(Math.abs(valore) * scala);
    return n === 0 ? 0 : n;
}

// The whole year: arrays of 365 exact values and of the rounded ones
// (hundredths of a degree, thousandths of an hour).
export function effemeride_anno() {
    const esatta = { decl: [], tm12: [] };
    const arrotondata = { decl: [], tm12: [] };
    for (let k = 1; k <= GIORNI; k++) {
        const e = effemeride_esatta(k);
        esatta.decl.push(e.decl);
        esatta.tm12.push(e.tm12);
        arrotondata.decl.push(arrotonda(e.decl, 2));
        arrotondata.tm12.push(arrotonda(e.tm12, 3));
    }
    return { esatta, arrotondata };
}
