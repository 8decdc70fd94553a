// The Moon of a date at a site, from astronomy-engine (MIT licence), with the
// conventions of the program's Moon (engine/luna.h):
// - moonrise and moonset: the upper limb on the sea horizon with 34' of
//   refraction, seen from the site (topocentric), the semidiameter of the mean
//   lunar radius, 1737.4 km, at the Moon's distance from the site, the Moon
//   where it was a light time ago; found by the library's SearchRiseSet
//   (which takes the same limb, refraction and topocentric place, with a
//   radius of 1738.1 km and no light time), then narrowed to a millisecond
//   with the definition above;
// - the transit: the centre's hour angle seen from the site passes 0
//   (SearchHourAngle), narrowed the same way; its altitude airless;
// - the day: from 00:00 minus 30 seconds of the date's clock to 00:00 minus
//   30 seconds of the next date's clock, each clock the zone's standard time
//   plus its summer hours (`estiva`, `estiva_domani`);
// - principal phases: the apparent geocentric ecliptic longitude of the Moon
//   (light time) minus the Sun's (SunPosition: light time, true ecliptic of
//   date) passes 0, 90, 180, 270 degrees: found by SearchMoonPhase (the
//   library's own longitudes), narrowed with these;
// - the illuminated fraction: the library's Illumination (geocentric); the
//   age: days since the last new moon as above;
// - perigee and apogee: SearchLunarApsis (the distance between the centres);
// - ascendente: the geocentric declination (true equator of date) higher at
//   the day's end (00:00 of the next date's clock) than at its start.
// Times: decimal hours of the zone's standard time from 00:00 of the date.

import * as Astronomy from 'astronomy-engine';

const RAGGIO_LUNA_KM = 1737.4;
const RIFRAZIONE = 34 / 60;  // degrees
const SECONDO = 1 / 86400;   // days
const LUCE_AU = 1 / Astronomy.C_AUDAY;  // days for light to cross an au

// Days of UT from J2000 at 00:00 of a date, zone standard time.
export function mezzanotte(anno, mese, giorno, fuso) {
    const d = new Date(0);
    d.setUTCFullYear(anno, mese - 1, giorno);
    d.setUTCHours(0, 0, 0, 0);
    return Astronomy.MakeTime(d).ut - fuso / 24;
}

// The Moon seen from the site: the vector from the site to where the Moon was
// a light time ago, on the true equator of date, au.
function luna_dal_luogo(t, osservatore) {
    const sito = Astronomy.ObserverVector(t, osservatore, false);
    let luna = Astronomy.GeoMoon(t);
    luna = Astronomy.GeoMoon(t.AddDays(-luna.Length() * LUCE_AU));
    const j2000 = new Astronomy.Vector(luna.x - sito.x, luna.y - sito.y, luna.z - sito.z, t);
    return Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(t), j2000);
}

// The upper limb's altitude above the refracted horizon, degrees, and the
// centre's airless altitude, azimuth and hour angle (hours, -12 to 12).
export function luna_vista(t, osservatore) {
    const v = luna_dal_luogo(t, osservatore);
    const eq = Astronomy.EquatorFromVector(v);
    const oriz = Astronomy.Horizon(t, osservatore, eq.ra, eq.dec);
    const dist_km = eq.dist * Astronomy.KM_PER_AU;
    let H = Astronomy.SiderealTime(t) + osservatore.longitude / 15 - eq.ra;
    H -= 24 * Math.floor(H / 24 + 0.5);
    return {
        bordo: oriz.altitude + Astronomy.RAD2DEG * Math.asin(RAGGIO_LUNA_KM / dist_km) + RIFRAZIONE,
        altezza: oriz.altitude,
        azimut: oriz.azimuth,
        H,
    };
}

// Halves [t - w, t + w] (w seconds) down to a millisecond around the zero of
// f, when f changes sign there; else keeps t.
function stringi(f, t, w = 5) {
    let a = t.AddDays(-w * SECONDO), b = t.AddDays(w * SECONDO);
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

// The apparent elongation, degrees, 0 to 360.
function elongazione(t) {
    const luna_ora = Astronomy.GeoMoon(t);
    const luna = Astronomy.EclipticGeoMoon(t.AddDays(-luna_ora.Length() * LUCE_AU));
    const sole = Astronomy.SunPosition(t);
    let e = luna.lon - sole.elon;
    return e - 360 * Math.floor(e / 360);
}

// The instant near `t` when the elongation passes `gradi`.
function stringi_fase(t, gradi) {
    const f = (x) => { let d = elongazione(x) - gradi; return d - 360 * Math.floor(d / 360 + 0.5); };
    return stringi(f, t, 120);
}

// Geocentric declination of date, degrees.
function declinazione(t) {
    const v = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(t), Astronomy.GeoMoon(t));
    return Astronomy.EquatorFromVector(v).dec;
}

const NOMI_FASE = ['luna_nuova', 'primo_quarto', 'luna_piena', 'ultimo_quarto'];
const FASI_DEL_GIORNO = ['nuova', 'falce_crescente', 'primo_quarto', 'gibbosa_crescente', 'piena', 'gibbosa_calante',
                         'ultimo_quarto', 'falce_calante'];

// The Moon of anno-mese-giorno at latitude, longitude (degrees, north and east
// positive), zone (hours east) and summer hours of the date's and the next
// date's clocks: { tipo, sorge, culmina, tramonta, sorge_ancora,
// tramonta_ancora, azimut_sorge, azimut_tramonta, altezza_culmina, illuminata,
// eta, elongazione, fase, ascendente, fase_principale, ora_fase, apside,
// ora_apside, distanza }, times null when they do not happen.
export function luna_del_giorno(anno, mese, giorno, lat, lon, fuso, estiva = 0, estiva_domani = 0) {
    const osservatore = new Astronomy.Observer(lat, lon, 0);
    const zero = mezzanotte(anno, mese, giorno, fuso);
    const t0 = zero - estiva / 24 - 30 * SECONDO, t1 = zero + 1 - estiva_domani / 24 - 30 * SECONDO;
    const ore = (t) => (t.ut - zero) * 24;
    const dentro = (t) => t.ut >= t0 && t.ut < t1;
    const bordo = (t) => luna_vista(t, osservatore).bordo;

    // Every crossing of the horizon each way in the day, in order.
    const attraversamenti = (verso) => {
        const tempi = [];
        let da = t0;
        for (;;) {
            const t = Astronomy.SearchRiseSet(Astronomy.Body.Moon, osservatore, verso, Astronomy.MakeTime(da), t1 - da);
            if (t === null) break;
            const esatto = stringi(bordo, t);
            if (dentro(esatto)) tempi.push(esatto);
            if (t.ut >= t1) break;
            da = t.ut + 60 * SECONDO;
        }
        return tempi;
    };
    const sorgimenti = attraversamenti(+1), tramonti = attraversamenti(-1);

    const r = {
        sorge: null, tramonta: null, sorge_ancora: null, tramonta_ancora: null, culmina: null,
        azimut_sorge: null, azimut_tramonta: null, altezza_culmina: 0,
    };
    if (sorgimenti.length) {
        r.sorge = ore(sorgimenti[0]);
        r.azimut_sorge = luna_vista(sorgimenti[0], osservatore).azimut;
        if (sorgimenti.length > 1) r.sorge_ancora = ore(sorgimenti[1]);
    }
    if (tramonti.length) {
        r.tramonta = ore(tramonti[0]);
        r.azimut_tramonta = luna_vista(tramonti[0], osservatore).azimut;
        if (tramonti.length > 1) r.tramonta_ancora = ore(tramonti[1]);
    }
    const h = Astronomy.SearchHourAngle(Astronomy.Body.Moon, osservatore, 0, Astronomy.MakeTime(t0), +1);
    const culmine = stringi((t) => luna_vista(t, osservatore).H, h.time);
    if (dentro(culmine)) {
        r.culmina = ore(culmine);
        r.altezza_culmina = luna_vista(culmine, osservatore).altezza;
    }
    if (r.sorge !== null && r.tramonta !== null) r.tipo = 'normale';
    else if (r.tramonta !== null) r.tipo = 'senza_sorgere';
    else if (r.sorge !== null) r.tipo = 'senza_tramonto';
    else r.tipo = bordo(Astronomy.MakeTime(t0)) >= 0 ? 'sempre_sopra' : 'sempre_sotto';

    // From the Earth's centre at 12:00 of the date's clock.
    const mezzogiorno = Astronomy.MakeTime(zero - estiva / 24 + 0.5);
    r.illuminata = Astronomy.Illumination(Astronomy.Body.Moon, mezzogiorno).phase_fraction;
    r.elongazione = elongazione(mezzogiorno);
    const nuova = stringi_fase(Astronomy.SearchMoonPhase(0, mezzogiorno, -40), 0);
    r.eta = mezzogiorno.ut - nuova.ut;  // UT and TT days differ by a constant within a month
    r.ascendente = declinazione(Astronomy.MakeTime(t1 + 30 * SECONDO)) > declinazione(Astronomy.MakeTime(t0 + 30 * SECONDO));

    r.fase_principale = null;
    r.ora_fase = null;
    const inizio = Astronomy.MakeTime(t0);
    for (let q = 0; q < 4; q++) {
        const f = Astronomy.SearchMoonPhase(90 * q, inizio, t1 - t0 + 0.01);
        if (f === null) continue;
        const esatto = stringi_fase(f, 90 * q);
        if (dentro(esatto)) {
            r.fase_principale = NOMI_FASE[q];
            r.ora_fase = ore(esatto);
        }
    }
    r.fase = r.fase_principale !== null ? FASI_DEL_GIORNO[2 * NOMI_FASE.indexOf(r.fase_principale)]
        : FASI_DEL_GIORNO[2 * Math.floor(r.elongazione / 90) + 1];

    r.apside = null;
    r.ora_apside = null;
    r.distanza = null;
    const a = Astronomy.SearchLunarApsis(inizio);
    if (dentro(a.time)) {
        r.apside = a.kind === Astronomy.ApsisKind.Pericenter ? 'perigeo' : 'apogeo';
        r.ora_apside = ore(a.time);
        r.distanza = a.dist_km;
    }
    return r;
}
