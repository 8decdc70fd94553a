// The Earth seen from above the Atlantic, with day, twilight and night where
// they really lie at three moments of one day: a few minutes after the Sun has
// risen over the whole of Italy, at true noon in Rome, and a few minutes before
// it sets on the first Italian shore.  Land from Natural Earth (world-atlas),
// the Sun from astronomy-engine.
import { createRequire } from 'node:module';
import { createCanvas } from '@napi-rs/canvas';
import { geoOrthographic, geoPath, geoGraticule } from 'd3-geo';
import { feature, merge } from 'topojson-client';
import * as Astronomy from 'astronomy-engine';
import { riduci, salvaPng, casuale, mescola, limita, liscio, lerp } from './comune.mjs';

const require = createRequire(import.meta.url);
const paesi = require('world-atlas/countries-50m.json');

export const LATO = 320;
const SS = 3;                       // supersampling per side
const CENTRO = { lon: -30, lat: 25 };
const RAGGIO = 146;                 // radius of the disc in final pixels

// Rome: where "noon" is taken, and a reference point for the printed times.
export const ROMA = { lat: 41.9028, lon: 12.4964 };
// The day: the March equinox of 2025 (20 March), when the terminator runs
// almost along a meridian and day and night are of equal length everywhere.
export const GIORNO = Date.UTC(2025, 2, 20);
const MARGINE_MIN = 6;              // minutes after the last sunrise / before the first sunset

const ALBA_CIVILE = -6, ALBA_NAUTICA = -12, ALBA_ASTRONOMICA = -18;
const ORIZZONTE = -0.833;           // refraction plus the Sun's semidiameter, as for rise and set

const ID_ITALIA = '380', ID_GROENLANDIA = '304', ID_ANTARTIDE = '010';

const rad = Math.PI / 180;

function italia() {
  return feature(paesi, paesi.objects.countries.geometries.find((g) => g.id === ID_ITALIA));
}

// Every vertex of Italy's outline (mainland and islands).
function verticiItalia() {
  const g = italia().geometry;
  const poligoni = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
  const v = [];
  for (const p of poligoni) for (const anello of p) for (const [lon, lat] of anello) v.push({ lon, lat });
  return v;
}

// The three moments, all on GIORNO, in UT.
export function momenti() {
  const t0 = Astronomy.MakeTime(new Date(GIORNO));
  const sorgere = (p, dir) =>
    Astronomy.SearchRiseSet(Astronomy.Body.Sun, new Astronomy.Observer(p.lat, p.lon, 0), dir, t0, 1).date.getTime();
  const vertici = verticiItalia();
  let ultimaAlba = -Infinity, primoTramonto = Infinity;
  for (const v of vertici) {
    ultimaAlba = Math.max(ultimaAlba, sorgere(v, +1));
    primoTramonto = Math.min(primoTramonto, sorgere(v, -1));
  }
  const romaObs = new Astronomy.Observer(ROMA.lat, ROMA.lon, 0);
  const mezzodi = Astronomy.SearchHourAngle(Astronomy.Body.Sun, romaObs, 0, t0, +1).time.date.getTime();
  return {
    albaRoma: sorgere(ROMA, +1),
    tramontoRoma: sorgere(ROMA, -1),
    ultimaAlba,
    primoTramonto,
    alba: ultimaAlba + MARGINE_MIN * 60000,
    mezzodi,
    tramonto: primoTramonto - MARGINE_MIN * 60000,
  };
}

// Point of the Earth with the Sun in the zenith (degrees).
export function puntoSubsolare(ms) {
  const t = Astronomy.MakeTime(new Date(ms));
  const eq = Astronomy.Equator(Astronomy.Body.Sun, t, new Astronomy.Observer(0, 0, 0), true, true);
  let lon = (eq.ra - Astronomy.SiderealTime(t)) * 15;
  lon = ((lon + 540) % 360) - 180;
  return { lat: eq.dec, lon };
}

// Geometric altitude of the Sun's centre (degrees) at lat, lon.
export function altezzaSole(sub, lat, lon) {
  const s = Math.sin(lat * rad) * Math.sin(sub.lat * rad) +
    Math.cos(lat * rad) * Math.cos(sub.lat * rad) * Math.cos((lon - sub.lon) * rad);
  return Math.asin(limita(s, -1, 1)) / rad;
}

// Masks of land, ice caps, Italy's outline and the graticule, drawn once at
// the supersampled size.
function maschere(proiezione) {
  const L = LATO * SS;
  const disegna = (fn) => {
    const c = createCanvas(L, L);
    const ctx = c.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.strokeStyle = '#fff';
    fn(ctx, geoPath(proiezione, ctx));
    const d = ctx.getImageData(0, 0, L, L).data;
    const m = new Float32Array(L * L);
    for (let i = 0; i < m.length; i++) m[i] = d[i * 4 + 3] / 255;
    return m;
  };
  const tutti = paesi.objects.countries.geometries;
  const terre = merge(paesi, tutti);
  const ghiacci = merge(paesi, tutti.filter((g) => g.id === ID_GROENLANDIA || g.id === ID_ANTARTIDE));
  return {
    terra: disegna((ctx, p) => { ctx.beginPath(); p(terre); ctx.fill(); }),
    ghiaccio: disegna((ctx, p) => { ctx.beginPath(); p(ghiacci); ctx.fill(); }),
    italia: disegna((ctx, p) => { ctx.lineWidth = 1.1 * SS; ctx.lineJoin = 'round'; ctx.beginPath(); p(italia()); ctx.stroke(); }),
    reticolo: disegna((ctx, p) => { ctx.lineWidth = 0.6 * SS; ctx.beginPath(); p(geoGraticule().step([30, 30])()); ctx.stroke(); }),
  };
}

// Colour of the ground by day, before lighting: a simple latitude scheme with
// the great deserts of Africa and Arabia in sand and the ice caps in white.
const OCEANO = [18, 62, 140], OCEANO_COSTA = [30, 92, 165];
const FORESTA = [40, 100, 42], PRATERIA = [78, 120, 52], SAVANA = [108, 122, 56];
const DESERTO = [206, 176, 118], TUNDRA = [120, 124, 96], GHIACCIO = [236, 240, 246];

function pesoRiquadro(lon, lat, lon0, lon1, lat0, lat1, morbido) {
  return liscio(lon0 - morbido, lon0 + morbido, lon) * (1 - liscio(lon1 - morbido, lon1 + morbido, lon)) *
    liscio(lat0 - morbido, lat0 + morbido, lat) * (1 - liscio(lat1 - morbido, lat1 + morbido, lat));
}

function coloreSuolo(lon, lat) {
  const a = Math.abs(lat);
  let c = FORESTA;
  c = mescola(c, SAVANA, 0.8 * liscio(6, 20, a) * (1 - liscio(28, 40, a)));
  c = mescola(c, PRATERIA, liscio(28, 40, a) * (1 - liscio(48, 58, a)));
  c = mescola(c, FORESTA, liscio(50, 56, a));
  c = mescola(c, TUNDRA, liscio(60, 68, a));
  // Sahara and Arabia; the dry lands of the south-western United States and
  // northern Mexico; Namib and Kalahari; Patagonia.
  c = mescola(c, DESERTO, pesoRiquadro(lon, lat, -18, 58, 16, 31, 3.5));
  c = mescola(c, DESERTO, 0.6 * pesoRiquadro(lon, lat, -118, -103, 25, 38, 3));
  c = mescola(c, DESERTO, 0.7 * pesoRiquadro(lon, lat, 11, 26, -29, -18, 3));
  c = mescola(c, DESERTO, 0.5 * pesoRiquadro(lon, lat, -72, -64, -50, -38, 3));
  return c;
}

// Brightness and tint as a function of the Sun's altitude: full day, then the
// three twilights as steps that fade into one another, then night.
function luce(h) {
  if (h >= ORIZZONTE) {
    const s = Math.sin(Math.max(0, h) * rad);
    return { f: 0.58 + 0.42 * Math.sqrt(s), caldo: 0.35 * (1 - liscio(0, 8, h)) };
  }
  let f;
  if (h >= ALBA_CIVILE) f = lerp(0.40, 0.30, (ORIZZONTE - h) / (ORIZZONTE - ALBA_CIVILE));
  else if (h >= ALBA_NAUTICA) f = lerp(0.25, 0.19, (ALBA_CIVILE - h) / 6);
  else if (h >= ALBA_ASTRONOMICA) f = lerp(0.15, 0.12, (ALBA_NAUTICA - h) / 6);
  else f = 0.1;
  return { f, caldo: 0.45 * liscio(ALBA_CIVILE, ORIZZONTE, h) };
}

const NOTTE = [8, 14, 42], SPAZIO = [4, 6, 20], ALONE = [110, 170, 255], CALDO = [255, 150, 70];

export function disegnaTerra(ms, sub = puntoSubsolare(ms)) {
  const L = LATO * SS, R = RAGGIO * SS, cx = L / 2, cy = L / 2;
  const proiezione = geoOrthographic()
    .rotate([-CENTRO.lon, -CENTRO.lat])
    .translate([cx, cy])
    .scale(R)
    .clipAngle(90)
    .precision(0.2);
  const m = maschere(proiezione);
  const rnd = casuale(20250320);
  const px = new Uint8ClampedArray(L * L * 4);

  for (let y = 0; y < L; y++) {
    for (let x = 0; x < L; x++) {
      const i = y * L + x, o = i * 4;
      const dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const r = Math.hypot(dx, dy);
      let col;
      if (r < R) {
        const [lon, lat] = proiezione.invert([x + 0.5, y + 0.5]);
        const h = altezzaSole(sub, lat, lon);
        const z = Math.sqrt(Math.max(0, 1 - (r / R) ** 2));
        const t = m.terra[i];
        let base = mescola(mescola(OCEANO_COSTA, OCEANO, liscio(0, 0.5, z)), coloreSuolo(lon, lat), t);
        base = mescola(base, GHIACCIO, m.ghiaccio[i] * t);
        base = mescola(base, [200, 215, 235], 0.22 * m.reticolo[i]);
        base = mescola(base, [255, 232, 130], 0.75 * m.italia[i]);
        const l = luce(h);
        let c = base.map((v) => v * l.f);
        c = mescola(c, CALDO.map((v) => v * l.f), l.caldo);
        // night: towards a dark blue, land still faintly visible
        const notte = 1 - liscio(ALBA_ASTRONOMICA, ORIZZONTE, h);
        c = mescola(c, mescola(NOTTE, base.map((v) => v * 0.3), 0.5), notte * 0.8);
        // haze of the atmosphere near the limb, on the lit side only
        const lum = liscio(ALBA_CIVILE, 6, h);
        c = mescola(c, ALONE, 0.45 * lum * (1 - z) ** 2.2);
        col = c;
      } else {
        col = SPAZIO;
        // glow of the atmosphere just outside the limb, lit where the limb is lit
        const s = (r - R) / R;
        if (s < 0.06) {
          const k = (R * 0.999) / r;
          const inv = proiezione.invert([cx + dx * k, cy + dy * k]);
          const h = inv ? altezzaSole(sub, inv[1], inv[0]) : -90;
          const g = Math.exp(-s / 0.012) * (0.15 + 0.85 * liscio(ALBA_NAUTICA, 4, h));
          col = mescola(SPAZIO, ALONE, g);
        }
      }
      px[o] = col[0]; px[o + 1] = col[1]; px[o + 2] = col[2]; px[o + 3] = 255;
    }
  }
  // a few faint stars in the corners
  for (let k = 0; k < 70; k++) {
    const x = Math.floor(rnd() * L), y = Math.floor(rnd() * L);
    if (Math.hypot(x - cx, y - cy) < R * 1.1) continue;
    const v = 90 + rnd() * 140;
    for (let j = 0; j < SS; j++) for (let q = 0; q < SS; q++) {
      const xx = x - (x % SS) + q, yy = y - (y % SS) + j, o = (yy * L + xx) * 4;
      px[o] = v; px[o + 1] = v; px[o + 2] = Math.min(255, v + 20);
    }
  }
  return riduci(px, LATO, LATO, SS);
}

export function generaTerre() {
  const t = momenti();
  const fmt = (ms) => new Date(ms).toISOString().slice(11, 19) + ' UT';
  console.log(`giorno ${new Date(GIORNO).toISOString().slice(0, 10)}: Roma alba ${fmt(t.albaRoma)}, mezzodi ${fmt(t.mezzodi)}, tramonto ${fmt(t.tramontoRoma)}`);
  console.log(`  il sole e' sorto su tutta l'Italia alle ${fmt(t.ultimaAlba)}, tramonta sulla prima costa alle ${fmt(t.primoTramonto)}`);
  for (const [nome, ms] of [['terra_alba.png', t.alba], ['terra_mezzodi.png', t.mezzodi], ['terra_tramonto.png', t.tramonto]]) {
    const sub = puntoSubsolare(ms);
    const hRoma = altezzaSole(sub, ROMA.lat, ROMA.lon);
    console.log(`  ${nome}: ${fmt(ms)}, sole allo zenit in ${sub.lat.toFixed(2)}, ${sub.lon.toFixed(2)}; altezza a Roma ${hRoma.toFixed(2)} gradi`);
    salvaPng(disegnaTerra(ms, sub), nome);
  }
  return t;
}
