// Sunrise, true noon and sunset of the solar day of a date, from
// astronomy-engine (MIT licence), with the conventions of the program's precise
// computation (engine/preciso.h):
// - the solar day of a date runs from 12 hours before to 12 hours after the
//   Sun's transit nearest to 12:00 of the date, zone standard time;
// - sunrise and sunset: the upper limb on the sea horizon with 34' of
//   refraction (astronomy-engine's SearchRiseSet at sea level);
// - true noon: the transit of the Sun's centre (SearchHourAngle);
// - times in decimal hours of the zone's standard time from 00:00 of the date,
//   not wrapped; the day length is the time above the horizon in the solar day.
// astronomy-engine stops its searches within 0.1 s; each instant is then
// narrowed to a millisecond here, with the library's own altitude and hour angle.

import * as Astronomy from 'astronomy-engine';

const RAGGIO_SOLE_AU = 695700 / Astronomy.KM_PER_AU;  // the Sun's radius as astronomy-engine takes it
const RIFRAZIONE = 34 / 60;                           // degrees, at sea level
const SECONDO = 1 / 86400;                            // days

// Altitude of the upper limb above the refracted horizon, degrees.
function altezza_bordo(tempo, osservatore) {
    const eq = Astronomy.Equator(Astronomy.Body.Sun, tempo, osservatore, true, true);
    const oriz = Astronomy.Horizon(tempo, osservatore, eq.ra, eq.dec);
    return oriz.altitude + Astronomy.RAD2DEG * Math.asin(RAGGIO_SOLE_AU / eq.dist) + RIFRAZIONE;
}

// Hour angle of the Sun's centre, hours, -12 to 12.
function angolo_orario(tempo, osservatore) {
    const h = Astronomy.HourAngle(Astronomy.Body.Sun, tempo, osservatore);
    return h >= 12 ? h - 24 : h;
}

// Halves [t - 5 s, t + 5 s] down to a millisecond around the zero of f, when f
// changes sign there; else keeps t.
export function stringi(f, t) {
    let a = t.AddDays(-5 * SECONDO), b = t.AddDays(5 * SECONDO);
    let fa = f(a);
    if ((fa < 0) === (f(b) < 0))
        return t;
    while ((b.ut - a.ut) > 0.001 * SECONDO) {
        const m = Astronomy.MakeTime(a.ut + (b.ut - a.ut) / 2);
        const fm = f(m);
        if ((fm < 0) === (fa < 0)) { a = m; fa = fm; } else b = m;
    }
    return Astronomy.MakeTime(a.ut + (b.ut - a.ut) / 2);
}

// Days of UT from J2000 at 00:00 of a date, zone standard time.
export function mezzanotte(anno, mese, giorno, fuso) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese - 1, giorno);
    d.setUTCHours(0, 0, 0, 0);
    return Astronomy.MakeTime(d).ut - fuso / 24;
}

// The events of the solar day of anno-mese-giorno at latitude, longitude
// (degrees, north and east positive) and zone (hours east): { tipo, alba,
// mezzodi, tramonto, durata }, alba and tramonto null when they do not happen.
export function eventi_esatti(anno, mese, giorno, lat, lon, fuso) {
    const osservatore = new Astronomy.Observer(lat, lon, 0);
    const zero = mezzanotte(anno, mese, giorno, fuso);
    const ore = (t) => (t.ut - zero) * 24;

    // The mean Sun's noon nearest to 12:00 of the zone; the true transit lies
    // within 17 minutes of it.
    let scarto = fuso - lon / 15;
    scarto -= 24 * Math.floor(scarto / 24 + 0.5);
    const inizio = Astronomy.MakeTime(zero + (12 + scarto - 1) / 24);
    let T = Astronomy.SearchHourAngle(Astronomy.Body.Sun, osservatore, 0, inizio, +1).time;
    T = stringi((t) => angolo_orario(t, osservatore), T);

    const prima = T.AddDays(-0.5);
    const bordo = (t) => altezza_bordo(t, osservatore);
    const cerca = (verso) => {
        const t = Astronomy.SearchRiseSet(Astronomy.Body.Sun, osservatore, verso, prima, 1.0);
        return t === null ? null : ore(stringi(bordo, t));
    };
    const alba = cerca(+1);
    const tramonto = cerca(-1);

    const da = ore(prima), a = da + 24;
    let durata, tipo;
    if (alba !== null && tramonto !== null) {
        tipo = 'normale';
        durata = tramonto > alba ? tramonto - alba : (tramonto - da) + (a - alba);
    } else if (alba !== null) {
        tipo = 'solo_alba';
        durata = a - alba;
    } else if (tramonto !== null) {
        tipo = 'solo_tramonto';
        durata = tramonto - da;
    } else if (bordo(T) >= 0) {
        tipo = 'giorno_polare';
        durata = 24;
    } else {
        tipo = 'notte_polare';
        durata = 0;
    }
    return { tipo, alba, mezzodi: ore(T), tramonto, durata };
}

export { minuto } from './tabella.mjs';
