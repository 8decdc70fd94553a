'use strict';
// Draws the world time-zone map shown by the "Fuso Orario" window and writes
// it to data/fusi_orari.png (604 x 340 pixels).
//
// Land outlines and country borders come from Natural Earth (world-atlas),
// the zone of each land pixel from the time-zone boundaries of geo-tz, and
// the zone's standard offset (without summer time) from the time-zone
// database through Intl. The sea is banded in the nominal 15-degree zones.
// After drawing, the script checks the offsets and the pixel colours at a
// table of well-known places and exits with an error if one is wrong.
//
// Usage: node genera_mappa.js [output.png]

const fs = require('fs');
const path = require('path');
const { createCanvas, GlobalFonts } = require('@napi-rs/canvas');
const topojson = require('topojson-client');
const { find: trovaFusi } = require('geo-tz/all');
const terre50 = require('world-atlas/land-50m.json');
const paesi50 = require('world-atlas/countries-50m.json');

// ---------------------------------------------------------------- geometry

const W = 604;                // picture width
const H = 340;                // picture height
const STRISCIA = 18;          // strip with the offsets at the bottom
const HM = H - STRISCIA;      // height of the map itself
const LAT_NORD = 84;
const LAT_SUD = -60;

const lonToX = (lon) => ((lon + 180) / 360) * W;
const latToY = (lat) => ((LAT_NORD - lat) / (LAT_NORD - LAT_SUD)) * HM;
const xToLon = (x) => (x / W) * 360 - 180;
const yToLat = (y) => LAT_NORD - (y / HM) * (LAT_NORD - LAT_SUD);

// ------------------------------------------------------------ zone offsets

// Standard offset of an IANA zone in minutes east of Greenwich: the smaller
// of the January and July offsets, so that summer time never counts (this is
// also right for zones whose "winter" time is the shifted one, like Dublin).
const ANNO = 2025;
const cacheScarti = new Map();
function scartoDiFuso(fuso) {
  if (cacheScarti.has(fuso)) return cacheScarti.get(fuso);
  const fmt = new Intl.DateTimeFormat('en-US', { timeZone: fuso, timeZoneName: 'longOffset' });
  const scartoAl = (data) => {
    const nome = fmt.formatToParts(data).find((p) => p.type === 'timeZoneName').value;
    if (nome === 'GMT') return 0;
    const m = /^GMT([+-])(\d\d):(\d\d)$/.exec(nome);
    if (!m) throw new Error(`offset non riconosciuto per ${fuso}: ${nome}`);
    return (m[1] === '-' ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3]));
  };
  const s = Math.min(scartoAl(new Date(Date.UTC(ANNO, 0, 15, 12))),
                     scartoAl(new Date(Date.UTC(ANNO, 6, 15, 12))));
  cacheScarti.set(fuso, s);
  return s;
}

// China keeps one legal time for the whole country; the database's
// Asia/Urumqi records the local time used by part of Xinjiang, whose patchy
// boundary would only scatter specks over the map.
const FUSI_UFFICIALI = new Map([['Asia/Urumqi', 'Asia/Shanghai']]);

// Zone at a point: the first zone found that is not a nautical "Etc/" one,
// or null when the point lies at sea (outside territorial waters).
function fusoTerrestre(lat, lon) {
  const z = trovaFusi(lat, lon).find((n) => !n.startsWith('Etc/'));
  return z ? (FUSI_UFFICIALI.get(z) || z) : null;
}

// Text of an offset in minutes: "0", "+1", "-5", "+5:30", "-9:30".
function testoScarto(min) {
  if (min === 0) return '0';
  const segno = min < 0 ? '-' : '+';
  const a = Math.abs(min);
  const h = Math.floor(a / 60);
  const m = a % 60;
  return m === 0 ? `${segno}${h}` : `${segno}${h}:${String(m).padStart(2, '0')}`;
}

// ----------------------------------------------------------------- colours

// Eight hues in a cycle: neighbouring whole-hour zones always differ, and a
// colour comes back only 120 degrees of longitude further on.
const TAVOLOZZA = [
  [240, 150, 140], // salmon
  [150, 205, 120], // green
  [140, 175, 235], // blue
  [245, 220, 100], // yellow
  [200, 160, 225], // lilac
  [110, 200, 185], // teal
  [245, 170, 90],  // orange
  [195, 215, 95],  // lime
];
const coloreOra = (h) => TAVOLOZZA[((h % 8) + 8) % 8];
const MARE = [233, 241, 248];

const mescola = (a, b, t) => a.map((v, i) => Math.round(v * (1 - t) + b[i] * t));

// Colour of a land pixel of the given offset. Zones with half or quarter
// hours are hatched with the colours of the two whole hours around them;
// the few islands ahead of +12 (Samoa, Tonga, Kiribati) have a colour of
// their own, as the cycle would give them that of -11 or -10.
const OLTRE = [200, 50, 130];
function coloreTerra(min, x, y) {
  if (min > 720 || min < -660) return OLTRE;
  if (min % 60 === 0) return coloreOra(min / 60);
  const sotto = Math.floor(min / 60);
  return ((x + y) & 3) < 2 ? coloreOra(sotto) : coloreOra(sotto + 1);
}

// Sea: a pale tint of the colour of its nominal zone, bands 15 degrees wide
// centred on the multiples of 15 degrees.
const oraNautica = (lon) => Math.max(-12, Math.min(12, Math.round(lon / 15)));
const coloreMare = (lon) => mescola(coloreOra(oraNautica(lon)), MARE, 0.72);

// The coast is the ring of sea pixels touching land.
const COSTA = [120, 140, 165];
function costa(scarto, x, y) {
  for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
    const xx = x + dx, yy = y + dy;
    if (xx >= 0 && yy >= 0 && xx < W && yy < HM && !Number.isNaN(scarto[yy * W + xx])) return true;
  }
  return false;
}

const scurisci = (c) => c.map((v) => Math.round(v * 0.62));

const css = (c, a = 1) => `rgba(${c[0]},${c[1]},${c[2]},${a})`;

// ------------------------------------------------------------------- fonts

const FAMIGLIA = 'DejaVu Sans';
if (!GlobalFonts.families.some((f) => f.family === FAMIGLIA)) {
  throw new Error(`font "${FAMIGLIA}" non trovato (pacchetto fonts-dejavu-core)`);
}
const FONT_ETICHETTA = `bold 8px "${FAMIGLIA}"`;
const FONT_FRAZIONE = `bold condensed 8px "${FAMIGLIA}"`;
const FONT_STRISCIA = `bold condensed 8px "${FAMIGLIA}"`;
const FONT_LEGENDA = `8px "${FAMIGLIA}"`;
const FONT_FONTI = `7px "${FAMIGLIA}"`;
const FONTI = 'Terre: Natural Earth. Confini dei fusi: © OpenStreetMap (ODbL).';

// ------------------------------------------------------- drawing of paths

// Longitudes made continuous along a line: a step across the 180th
// meridian becomes a small step past it instead of a jump across the world.
function srotola(punti) {
  let prima = null;
  return punti.map(([lon, lat]) => {
    if (prima !== null) {
      while (lon - prima > 180) lon -= 360;
      while (lon - prima < -180) lon += 360;
    }
    prima = lon;
    return [lon, lat];
  });
}

// Traces a line once, and again shifted by a whole turn where it runs past
// the 180th meridian, so that both edges of the map get their part.
function tracciaSrotolata(ctx, punti, chiudi) {
  const linea = srotola(punti);
  const lons = linea.map((p) => p[0]);
  const spostamenti = [0];
  if (Math.max(...lons) > 180) spostamenti.push(-360);
  if (Math.min(...lons) < -180) spostamenti.push(360);
  for (const d of spostamenti) {
    linea.forEach(([lon, lat], i) => {
      if (i === 0) ctx.moveTo(lonToX(lon + d), latToY(lat));
      else ctx.lineTo(lonToX(lon + d), latToY(lat));
    });
    if (chiudi) ctx.closePath();
  }
}

const poligoniDi = (geom) => (geom.type === 'Polygon' ? [geom.coordinates]
  : geom.type === 'MultiPolygon' ? geom.coordinates : []);

// Polygons wholly south of the map (Antarctica) are left out.
const sullaCarta = (poligono) => poligono[0].some(([, lat]) => lat > LAT_SUD);

function tracciaAnelli(ctx, geom, scegli = () => true) {
  for (const poligono of poligoniDi(geom)) {
    if (!sullaCarta(poligono) || !scegli(poligono)) continue;
    for (const anello of poligono) tracciaSrotolata(ctx, anello, true);
  }
}

function tracciaLinee(ctx, geom) {
  const linee = geom.type === 'LineString' ? [geom.coordinates]
    : geom.type === 'MultiLineString' ? geom.coordinates : [];
  for (const linea of linee) tracciaSrotolata(ctx, linea, false);
}

// Size in pixels of a polygon's outer ring.
function estensione(poligono) {
  let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity;
  for (const [lon, lat] of poligono[0]) {
    const x = lonToX(lon), y = latToY(lat);
    x0 = Math.min(x0, x); x1 = Math.max(x1, x);
    y0 = Math.min(y0, y); y1 = Math.max(y1, y);
  }
  return { x0, x1, y0, y1, lato: Math.max(x1 - x0, y1 - y0) };
}

// Islands smaller than this many pixels are drawn as small coloured squares,
// so that their zone can still be seen.
const ISOLA_MINIMA = 2.5;

// ------------------------------------------------------------- land mask

const terra = topojson.merge(terre50, terre50.objects.land.geometries);
const confini = topojson.mesh(paesi50, paesi50.objects.countries, (a, b) => a !== b);

// A pixel is land when land covers more than this share of it (of 255).
const SOGLIA_TERRA = 100;

function mascheraTerra() {
  const c = createCanvas(W, HM);
  const ctx = c.getContext('2d');
  ctx.fillStyle = '#fff';
  ctx.beginPath();
  tracciaAnelli(ctx, terra);
  ctx.fill('evenodd');
  const dati = ctx.getImageData(0, 0, W, HM).data;
  const m = new Uint8Array(W * HM);
  for (let i = 0; i < W * HM; i++) m[i] = dati[i * 4 + 3] >= SOGLIA_TERRA ? 1 : 0;
  return m;
}

// Pixels crossed by a country border: the borders are drawn one pixel wide
// and kept where they cover at least half of a pixel.
function mascheraConfini() {
  const c = createCanvas(W, HM);
  const ctx = c.getContext('2d');
  ctx.strokeStyle = '#fff';
  ctx.lineWidth = 1;
  ctx.lineJoin = 'round';
  ctx.beginPath();
  tracciaLinee(ctx, confini);
  ctx.stroke();
  const dati = ctx.getImageData(0, 0, W, HM).data;
  const m = new Uint8Array(W * HM);
  for (let i = 0; i < W * HM; i++) m[i] = dati[i * 4 + 3] >= 128 ? 1 : 0;
  return m;
}

// Offset of every map pixel in minutes; NaN for sea. Zone names are kept for
// the summary printed at the end.
function scartiDeiPixel(terraMask) {
  const scarto = new Float64Array(W * HM).fill(NaN);
  const nomi = new Array(W * HM).fill(null);
  const daRisolvere = [];
  for (let y = 0; y < HM; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (!terraMask[i]) continue;
      let z = fusoTerrestre(yToLat(y + 0.5), xToLon(x + 0.5));
      if (!z) {
        // The pixel's centre is at sea: look at nine points inside it.
        const conta = new Map();
        for (const fy of [0.17, 0.5, 0.83]) {
          for (const fx of [0.17, 0.5, 0.83]) {
            const zz = fusoTerrestre(yToLat(y + fy), xToLon(x + fx));
            if (zz) conta.set(zz, (conta.get(zz) || 0) + 1);
          }
        }
        let meglio = 0;
        for (const [nome, n] of conta) if (n > meglio) { meglio = n; z = nome; }
      }
      if (z) { nomi[i] = z; scarto[i] = scartoDiFuso(z); } else daRisolvere.push(i);
    }
  }
  // Land pixels whose zone was not found take the commonest offset of their
  // neighbours; what still has none takes the nautical zone.
  for (let giro = 0; giro < 4 && daRisolvere.length; giro++) {
    const restano = [];
    for (const i of daRisolvere) {
      const x = i % W, y = (i - x) / W;
      const conta = new Map();
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= W || yy >= HM) continue;
          const s = scarto[yy * W + xx];
          if (!Number.isNaN(s)) conta.set(s, (conta.get(s) || 0) + 1);
        }
      }
      let meglio = 0, s = NaN;
      for (const [v, n] of conta) if (n > meglio) { meglio = n; s = v; }
      if (Number.isNaN(s)) restano.push(i); else scarto[i] = s;
    }
    daRisolvere.length = 0;
    daRisolvere.push(...restano);
  }
  for (const i of daRisolvere) scarto[i] = oraNautica(xToLon((i % W) + 0.5)) * 60;
  return { scarto, nomi };
}

// Small islands: a 2 x 2 square at the island's place, coloured by its zone.
function isolePiccole(scarto, nomi) {
  const isole = [];
  for (const poligono of terra.coordinates) {
    const e = estensione(poligono);
    if (e.lato >= ISOLA_MINIMA) continue;
    const cx = (e.x0 + e.x1) / 2, cy = (e.y0 + e.y1) / 2;
    if (cy < 0 || cy >= HM) continue;
    const x0 = Math.min(W - 2, Math.max(0, Math.round(cx - 1)));
    const y0 = Math.min(HM - 2, Math.max(0, Math.round(cy - 1)));
    if (!Number.isNaN(scarto[Math.round(cy - 0.5) * W + Math.min(W - 1, Math.floor(cx))])) continue;
    const [lon, lat] = poligono[0][0];
    const z = fusoTerrestre(lat, lon) || fusoTerrestre(yToLat(cy), xToLon(cx));
    if (!z) continue;
    for (let dy = 0; dy < 2; dy++) {
      for (let dx = 0; dx < 2; dx++) {
        const i = (y0 + dy) * W + x0 + dx;
        if (Number.isNaN(scarto[i])) { scarto[i] = scartoDiFuso(z); nomi[i] = z; }
      }
    }
    isole.push({ x: x0, y: y0 });
  }
  return isole;
}

// ------------------------------------------------------ connected regions

// 4-connected regions of land pixels with the same offset.
function regioni(scarto) {
  const id = new Int32Array(W * HM).fill(-1);
  const elenco = [];
  const pila = [];
  for (let i0 = 0; i0 < W * HM; i0++) {
    if (Number.isNaN(scarto[i0]) || id[i0] >= 0) continue;
    const r = { id: elenco.length, scarto: scarto[i0], pixel: [], sx: 0, sy: 0 };
    id[i0] = r.id;
    pila.push(i0);
    while (pila.length) {
      const i = pila.pop();
      const x = i % W, y = (i - x) / W;
      r.pixel.push(i); r.sx += x; r.sy += y;
      const vicini = [];
      if (x > 0) vicini.push(i - 1);
      if (x < W - 1) vicini.push(i + 1);
      if (y > 0) vicini.push(i - W);
      if (y < HM - 1) vicini.push(i + W);
      for (const j of vicini) {
        if (id[j] < 0 && scarto[j] === r.scarto) { id[j] = r.id; pila.push(j); }
      }
    }
    r.cx = r.sx / r.pixel.length;
    r.cy = r.sy / r.pixel.length;
    elenco.push(r);
  }
  return { id, elenco };
}

// Distance of each pixel from the edge of its region, measured inside it.
function distanzaDalBordo(id) {
  const d = new Float32Array(W * HM);
  const stesso = (i, j) => id[i] === id[j];
  for (let y = 0; y < HM; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      if (id[i] < 0) { d[i] = 0; continue; }
      const bordo = x === 0 || x === W - 1 || y === 0 || y === HM - 1 ||
        !stesso(i, i - 1) || !stesso(i, i + 1) || !stesso(i, i - W) || !stesso(i, i + W);
      d[i] = bordo ? 1 : 1e9;
    }
  }
  const passo = (i, j, w) => { if (id[j] === id[i] && d[j] + w < d[i]) d[i] = d[j] + w; };
  for (let y = 1; y < HM - 1; y++) {
    for (let x = 1; x < W - 1; x++) {
      const i = y * W + x;
      if (id[i] < 0) continue;
      passo(i, i - 1, 1); passo(i, i - W, 1); passo(i, i - W - 1, 1.4); passo(i, i - W + 1, 1.4);
    }
  }
  for (let y = HM - 2; y > 0; y--) {
    for (let x = W - 2; x > 0; x--) {
      const i = y * W + x;
      if (id[i] < 0) continue;
      passo(i, i + 1, 1); passo(i, i + W, 1); passo(i, i + W + 1, 1.4); passo(i, i + W - 1, 1.4);
    }
  }
  return d;
}

// ------------------------------------------------------------- the places

// Places whose offset is checked, with the offset they must show (standard
// time, in minutes).
const LUOGHI = [
  { nome: 'Roma', lat: 41.90, lon: 12.50, scarto: 60 },
  { nome: 'Londra', lat: 51.51, lon: -0.13, scarto: 0 },
  { nome: 'New York', lat: 40.71, lon: -74.01, scarto: -300 },
  { nome: 'Tokyo', lat: 35.68, lon: 139.69, scarto: 540 },
  { nome: 'Nuova Delhi', lat: 28.61, lon: 77.21, scarto: 330 },
  { nome: 'Kathmandu', lat: 27.72, lon: 85.32, scarto: 345 },
  { nome: 'Sydney', lat: -33.87, lon: 151.21, scarto: 600 },
  { nome: 'Los Angeles', lat: 34.05, lon: -118.24, scarto: -480 },
  { nome: 'Mosca', lat: 55.76, lon: 37.62, scarto: 180 },
  { nome: 'Pechino', lat: 39.90, lon: 116.40, scarto: 480 },
  { nome: 'Adelaide', lat: -34.93, lon: 138.60, scarto: 570 },
  { nome: 'Teheran', lat: 35.69, lon: 51.39, scarto: 210 },
  { nome: 'Kabul', lat: 34.53, lon: 69.17, scarto: 270 },
  { nome: 'Rio de Janeiro', lat: -22.91, lon: -43.17, scarto: -180 },
  { nome: 'Città del Messico', lat: 19.43, lon: -99.13, scarto: -360 },
  { nome: 'Il Cairo', lat: 30.04, lon: 31.24, scarto: 120 },
  { nome: 'Nairobi', lat: -1.29, lon: 36.82, scarto: 180 },
  { nome: 'Dubai', lat: 25.20, lon: 55.27, scarto: 240 },
  { nome: 'Bangkok', lat: 13.76, lon: 100.50, scarto: 420 },
  { nome: 'Anchorage', lat: 61.22, lon: -149.90, scarto: -540 },
  { nome: 'Honolulu', lat: 21.31, lon: -157.86, scarto: -600 },
  { nome: 'Auckland', lat: -36.85, lon: 174.76, scarto: 720 },
  { nome: 'Denver', lat: 39.74, lon: -104.99, scarto: -420 },
];

const pixelDi = (l) => ({ x: Math.floor(lonToX(l.lon)), y: Math.floor(latToY(l.lat)) });

// ------------------------------------------------------------------ labels

// Rectangles already taken by labels, and pixels that labels must not hide.
const occupati = [];
const vietati = new Uint8Array(W * HM);
for (const l of LUOGHI) {
  const p = pixelDi(l);
  for (let dy = -2; dy <= 2; dy++) {
    for (let dx = -2; dx <= 2; dx++) {
      const x = p.x + dx, y = p.y + dy;
      if (x >= 0 && y >= 0 && x < W && y < HM) vietati[y * W + x] = 1;
    }
  }
}
const siSovrappone = (r) => occupati.some((o) =>
  r.x < o.x + o.w + 1 && o.x < r.x + r.w + 1 && r.y < o.y + o.h + 1 && o.y < r.y + r.h + 1);
function tocca(r, griglia) {
  for (let y = Math.max(0, r.y); y < Math.min(HM, r.y + r.h); y++) {
    for (let x = Math.max(0, r.x); x < Math.min(W, r.x + r.w); x++) {
      if (griglia[y * W + x]) return true;
    }
  }
  return false;
}

const ALTEZZA_ETICHETTA = 9;

function misura(ctx, testo, font) {
  ctx.font = font;
  return Math.ceil(ctx.measureText(testo).width);
}

const dentroLaCarta = (r) => r.x >= 1 && r.y >= 1 && r.x + r.w <= W - 1 && r.y + r.h <= HM - 1;

// Offsets that the colours alone do not tell: half and quarter hours, and
// the zones beyond the -11..+12 of the strip.
const scartoSpeciale = (s) => s % 60 !== 0 || s > 720 || s < -660;

// Smallest distance in pixels between two regions.
function distanzaRegioni(a, b) {
  let d = Infinity;
  for (const i of b.pixel) {
    const xi = i % W, yi = (i - xi) / W;
    for (const j of a.pixel) {
      const xj = j % W, yj = (j - xj) / W;
      const dd = Math.abs(xi - xj) + Math.abs(yi - yj);
      if (dd < d) d = dd;
    }
  }
  return d;
}

// Regions with the same special offset lying close together (India and its
// islands, the islands of Samoa and Tokelau) form a group with one label;
// the group's first region is its largest.
function gruppiSpeciali(reg) {
  const speciali = reg.elenco.filter((r) => scartoSpeciale(r.scarto))
    .sort((a, b) => b.pixel.length - a.pixel.length);
  const gruppi = [];
  for (const r of speciali) {
    const g = gruppi.find((gg) => gg.scarto === r.scarto &&
      gg.regioni.some((q) => distanzaRegioni(q, r) <= 20));
    if (g) g.regioni.push(r); else gruppi.push({ scarto: r.scarto, regioni: [r] });
  }
  return gruppi;
}

// Best place for a label inside a region: the box must have at least the
// share `quota` of its pixels in the region, be allowed by `ammesso`, and
// lie as deep inside the region as possible.
function posaDentro(r, reg, dist, w, h, quota, ammesso = () => true) {
  let migliore = null;
  for (const i of r.pixel) {
    const cx = i % W, cy = (i - cx) / W;
    const rett = { x: Math.round(cx + 0.5 - w / 2), y: Math.round(cy + 0.5 - h / 2), w, h };
    if (!dentroLaCarta(rett) || !ammesso(rett.x, rett.y)) continue;
    let nella = 0;
    for (let y = rett.y; y < rett.y + h; y++) {
      for (let x = rett.x; x < rett.x + w; x++) if (reg.id[y * W + x] === r.id) nella++;
    }
    const parte = nella / (w * h);
    if (parte < quota || tocca(rett, vietati) || siSovrappone(rett)) continue;
    const punti = 10 * parte + dist[i] - 0.02 * Math.hypot(cx - r.cx, cy - r.cy);
    if (!migliore || punti > migliore.punti) migliore = { rett, punti };
  }
  return migliore && migliore.rett;
}

// Place for a boxed label near the point p of a small region, preferably
// over the sea.
function posaFuori(p, reg, w, h) {
  let migliore = null;
  for (let raggio = 6; raggio <= 48; raggio += 2) {
    for (let k = 0; k < 32; k++) {
      const a = (k / 32) * 2 * Math.PI;
      const rett = {
        x: Math.round(p.x + raggio * Math.cos(a) - w / 2),
        y: Math.round(p.y + raggio * Math.sin(a) - h / 2), w, h,
      };
      if (!dentroLaCarta(rett) || siSovrappone(rett) || tocca(rett, vietati)) continue;
      let suTerra = 0;
      for (let y = rett.y; y < rett.y + h; y++) {
        for (let x = rett.x; x < rett.x + w; x++) if (reg.id[y * W + x] >= 0) suTerra++;
      }
      const punti = raggio + 3 * suTerra;
      if (!migliore || punti < migliore.punti) migliore = { rett, punti };
    }
  }
  return migliore && migliore.rett;
}

// All the offsets written on the map. Whole hours are written inside the
// regions large enough to hold them; special offsets in a white box, inside
// their region when it is large, else beside it with a line to it.
function etichette(ctx, reg) {
  const dist = distanzaDalBordo(reg.id);
  const fatte = [];
  const posa = (e) => { occupati.push(e.rett); fatte.push(e); };

  const gruppi = gruppiSpeciali(reg);
  const fuori = [];
  for (const g of gruppi) {
    const r = g.regioni[0];
    const testo = testoScarto(g.scarto);
    const w = misura(ctx, testo, FONT_FRAZIONE) + 3;
    const rett = r.pixel.length >= 60 && posaDentro(r, reg, dist, w, ALTEZZA_ETICHETTA + 1, 0.6);
    if (rett) posa({ tipo: 'riquadro', testo, font: FONT_FRAZIONE, rett, regione: r });
    else fuori.push({ r, testo, w });
  }

  const intere = reg.elenco.filter((r) => !scartoSpeciale(r.scarto) && r.pixel.length >= 60)
    .sort((a, b) => b.pixel.length - a.pixel.length);
  // a large region may get more than one label, far enough apart
  const vicinoAUguale = (testo, x, y) => fatte.some((e) => e.testo === testo &&
    Math.hypot(e.rett.x + e.rett.w / 2 - x, e.rett.y + e.rett.h / 2 - y) < 75);
  for (const r of intere) {
    const testo = testoScarto(r.scarto);
    const quante = 1 + Math.floor(r.pixel.length / 2500);
    for (let n = 0; n < quante; n++) {
      let rett = null, font = null;
      for (const f of [FONT_ETICHETTA, FONT_FRAZIONE]) {
        const w = misura(ctx, testo, f);
        rett = posaDentro(r, reg, dist, w, ALTEZZA_ETICHETTA, 1,
          (x, y) => !vicinoAUguale(testo, x + w / 2, y + ALTEZZA_ETICHETTA / 2));
        if (rett) { font = f; break; }
      }
      if (!rett) break;
      posa({ tipo: 'testo', testo, font, rett, regione: r });
    }
  }

  for (const { r, testo, w } of fuori) {
    // the line goes to the innermost pixel of the region
    let punta = null;
    for (const i of r.pixel) {
      const x = i % W, y = (i - x) / W;
      const d = dist[i] - 0.05 * Math.hypot(x - r.cx, y - r.cy);
      if (!punta || d > punta.d) punta = { x: x + 0.5, y: y + 0.5, d };
    }
    const rett = posaFuori(punta, reg, w, ALTEZZA_ETICHETTA + 2);
    if (!rett) throw new Error(`nessun posto per la scritta ${testo}`);
    posa({ tipo: 'richiamo', testo, font: FONT_FRAZIONE, rett, regione: r, punta });
  }
  return fatte;
}

function scriviEtichette(ctx, fatte) {
  ctx.textBaseline = 'alphabetic';
  for (const e of fatte) {
    const { x, y, w, h } = e.rett;
    if (e.tipo === 'richiamo') {
      const px = Math.max(x, Math.min(x + w, e.punta.x));
      const py = Math.max(y, Math.min(y + h, e.punta.y));
      // dark line on a light edge, to stand out over hatching too
      for (const [colore, spessore] of [['rgba(255,255,255,0.8)', 2.2], ['rgba(20,20,20,0.9)', 0.9]]) {
        ctx.beginPath();
        ctx.moveTo(px, py);
        ctx.lineTo(e.punta.x, e.punta.y);
        ctx.strokeStyle = colore;
        ctx.lineWidth = spessore;
        ctx.stroke();
      }
    }
    if (e.tipo !== 'testo') {
      ctx.fillStyle = 'rgba(255,255,255,0.92)';
      ctx.fillRect(x, y, w, h);
      ctx.strokeStyle = 'rgba(30,30,30,0.8)';
      ctx.lineWidth = 0.6;
      ctx.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
    }
    ctx.font = e.font;
    ctx.fillStyle = '#1c1c1c';
    const mx = e.tipo === 'testo' ? 0 : 1.5;
    ctx.fillText(e.testo, x + mx, y + h / 2 + 3);
  }
}

// -------------------------------------------------------------- the picture

function disegna() {
  const tela = createCanvas(W, H);
  const ctx = tela.getContext('2d');

  const terraMask = mascheraTerra();
  const { scarto, nomi } = scartiDeiPixel(terraMask);
  const isole = isolePiccole(scarto, nomi);
  const reg = regioni(scarto);

  // pixels of land and sea; country borders darken the land they cross
  const confine = mascheraConfini();
  const img = ctx.createImageData(W, H);
  for (let y = 0; y < HM; y++) {
    for (let x = 0; x < W; x++) {
      const i = y * W + x;
      const c = !Number.isNaN(scarto[i])
        ? (confine[i] ? scurisci(coloreTerra(scarto[i], x, y)) : coloreTerra(scarto[i], x, y))
        : costa(scarto, x, y) ? COSTA : coloreMare(xToLon(x + 0.5));
      img.data.set([c[0], c[1], c[2], 255], i * 4);
    }
  }
  ctx.putImageData(img, 0, 0);

  // offsets written on the map
  const fatte = etichette(ctx, reg);
  scriviEtichette(ctx, fatte);

  // legend in the empty South Pacific
  legenda(ctx);

  // credit for the data, in the empty Southern Ocean
  ctx.font = FONT_FONTI;
  ctx.fillStyle = '#4a4a4a';
  ctx.fillText(FONTI, Math.round(lonToX(25)), HM - 4);

  // strip with the offsets under their central meridians
  striscia(ctx);

  return { tela, ctx, scarto, nomi, isole, fatte };
}

function legenda(ctx) {
  const x = Math.round(lonToX(-158));
  const y = Math.round(latToY(-41));
  const righe = ['Ore da Greenwich,', 'senza ora legale', 'mezz\'ora o ¾ d\'ora'];
  ctx.font = FONT_LEGENDA;
  const larg = Math.max(...righe.map((t, k) => misura(ctx, t, FONT_LEGENDA) + (k === 2 ? 16 : 0))) + 6;
  const alt = righe.length * 9 + 4;
  if (y + alt >= HM) throw new Error('la legenda non entra nella carta');
  ctx.fillStyle = 'rgba(255,255,255,0.9)';
  ctx.fillRect(x, y, larg, alt);
  ctx.strokeStyle = 'rgba(60,60,60,0.8)';
  ctx.lineWidth = 0.6;
  ctx.strokeRect(x + 0.5, y + 0.5, larg - 1, alt - 1);
  ctx.fillStyle = '#1c1c1c';
  ctx.font = FONT_LEGENDA;
  ctx.fillText(righe[0], x + 3, y + 9);
  ctx.fillText(righe[1], x + 3, y + 18);
  // hatched sample, as India (+5:30) is drawn
  const cx = x + 3, cy = y + 21;
  const campione = ctx.getImageData(cx, cy, 12, 7);
  for (let yy = 0; yy < 7; yy++) {
    for (let xx = 0; xx < 12; xx++) {
      const c = coloreTerra(330, cx + xx, cy + yy);
      campione.data.set([c[0], c[1], c[2], 255], (yy * 12 + xx) * 4);
    }
  }
  ctx.putImageData(campione, cx, cy);
  ctx.fillText(righe[2], x + 19, y + 27);
}

function striscia(ctx) {
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, HM, W, STRISCIA);
  for (let h = -12; h <= 12; h++) {
    const x0 = Math.max(0, Math.round(lonToX(h * 15 - 7.5)));
    const x1 = Math.min(W, Math.round(lonToX(h * 15 + 7.5)));
    ctx.fillStyle = css(coloreOra(h));
    ctx.fillRect(x0, HM + 1, x1 - x0, STRISCIA - 1);
  }
  ctx.fillStyle = '#3a3a3a';
  ctx.fillRect(0, HM, W, 1);
  ctx.font = FONT_STRISCIA;
  // a little tighter, so that +12 fits in the half band at the right edge
  ctx.letterSpacing = '-0.5px';
  ctx.fillStyle = '#111111';
  // Each offset is centred under its meridian; +12 sits at the right edge,
  // and a label that would touch the next one moves left just enough.
  const SPAZIO = 3;
  const scritte = [];
  let limite = W;
  for (let h = 12; h >= -11; h--) {
    const t = testoScarto(h * 60);
    const w = ctx.measureText(t).width;
    const x = Math.min(lonToX(h * 15) - w / 2, limite - w);
    if (x < 0) throw new Error(`la scritta ${t} esce dalla carta`);
    if (h < 12 && lonToX(h * 15) - (x + w / 2) > 3) throw new Error(`la scritta ${t} è lontana dal suo meridiano`);
    scritte.push({ t, x });
    limite = x - SPAZIO;
  }
  for (const s of scritte) ctx.fillText(s.t, s.x, HM + 12.5);
  ctx.letterSpacing = '0px';
}

// Each place is checked three ways: the zone found at its coordinates has
// the expected standard offset; the map pixel of the place (for a coastal
// town that falls on a sea pixel, the nearest land pixel) was given that
// offset; and the picture shows there the colour of that offset, or its
// darker shade where a country border crosses the pixel.
function verifica(ctx, scarto) {
  const px = ctx.getImageData(0, 0, W, H).data;
  const errori = [];
  const righe = [];
  for (const l of LUOGHI) {
    const z = fusoTerrestre(l.lat, l.lon);
    const s = z ? scartoDiFuso(z) : NaN;
    const { x, y } = pixelDi(l);
    let p = null;
    for (let yy = y - 1; yy <= y + 1; yy++) {
      for (let xx = x - 1; xx <= x + 1; xx++) {
        const d = Math.hypot(xx + 0.5 - lonToX(l.lon), yy + 0.5 - latToY(l.lat));
        if (!Number.isNaN(scarto[yy * W + xx]) && (!p || d < p.d)) p = { x: xx, y: yy, d };
      }
    }
    let sMappa = NaN, visto = [], ok = false;
    if (p) {
      sMappa = scarto[p.y * W + p.x];
      const k = (p.y * W + p.x) * 4;
      visto = [px[k], px[k + 1], px[k + 2]];
      const atteso = coloreTerra(l.scarto, p.x, p.y);
      const uguale = (c) => c.every((v, j) => v === visto[j]);
      ok = s === l.scarto && sMappa === l.scarto && (uguale(atteso) || uguale(scurisci(atteso)));
    }
    righe.push(`${l.nome.padEnd(18)} ${String(z).padEnd(20)} ${testoScarto(s).padStart(6)}` +
      `  pixel ${p ? `${p.x},${p.y}` : '-'}`.padEnd(16) + ` ${testoScarto(sMappa).padStart(6)}` +
      `  rgb(${visto.join(',')})`.padEnd(19) + `  ${ok ? 'ok' : 'ERRORE'}`);
    if (!ok) errori.push(`${l.nome}: atteso ${testoScarto(l.scarto)}`);
  }
  return { errori, righe };
}

// --------------------------------------------------------------------- main

function main() {
  const uscita = process.argv[2] ||
    path.join(__dirname, '..', '..', 'data', 'fusi_orari.png');
  const { tela, ctx, scarto, nomi, isole, fatte } = disegna();

  const { errori, righe } = verifica(ctx, scarto);
  console.log(righe.join('\n'));

  // summary: land pixels per offset
  const perScarto = new Map();
  for (let i = 0; i < W * HM; i++) {
    if (!Number.isNaN(scarto[i])) perScarto.set(scarto[i], (perScarto.get(scarto[i]) || 0) + 1);
  }
  const fusi = new Set(nomi.filter(Boolean));
  console.log(`\npixel di terra per scarto (${fusi.size} fusi IANA, ${isole.length} isole piccole):`);
  console.log([...perScarto].sort((a, b) => a[0] - b[0])
    .map(([s, n]) => `${testoScarto(s)}:${n}`).join('  '));
  for (const tipo of ['testo', 'riquadro', 'richiamo']) {
    console.log(`${tipo}: ${fatte.filter((e) => e.tipo === tipo).map((e) => e.testo).join(' ')}`);
  }

  if (errori.length) {
    console.error('\n' + errori.join('\n'));
    process.exit(1);
  }
  fs.writeFileSync(uscita, tela.toBuffer('image/png'));
  console.log(`\nscritto ${uscita} (${W} x ${H})`);
}

main();
