// The window icon: the Sun rising over a green horizon on a sky tile.  The
// same drawing is written as SVG and as PNG at the sizes of the desktop icon
// themes; below 32 pixels the rays are fewer and thicker so the icon still
// reads at 16 pixels.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { createCanvas } from '@napi-rs/canvas';
import { cartellaDati, riduci, salvaPng } from './comune.mjs';

const SS = 8;
export const LATI = [16, 32, 48, 64, 128, 256];

// Geometry on a 256 unit square.
function forme(lato) {
  const piccola = lato <= 32, minima = lato < 32;
  return {
    angolo: 44,
    orizzonte: 170,
    sole: { x: 128, y: 170, r: minima ? 70 : piccola ? 64 : 58 },
    raggi: minima
      ? { n: 5, da: 86, a: 124, largo: 0.36 }
      : piccola
        ? { n: 7, da: 80, a: 118, largo: 0.2 }
        : { n: 9, da: 74, a: 112, largo: 0.13 },
  };
}

// Triangles of the rays, fanned over the upper half of the Sun.
function triangoliRaggi(f) {
  const t = [];
  const { n, da, a, largo } = f.raggi;
  for (let k = 0; k < n; k++) {
    const ang = Math.PI + ((k + 0.5) / n) * Math.PI;
    const p = (r, d) => [f.sole.x + r * Math.cos(ang + d), f.sole.y + r * Math.sin(ang + d)];
    t.push([p(da, -largo / 2), p(a, 0), p(da, largo / 2)]);
  }
  return t;
}

// A low hill in front of the horizon, as a quadratic curve.
const COLLINA = { sx: [0, 186], c: [110, 150], dx: [256, 196] };

function disegna(lato) {
  const f = forme(lato);
  const c = createCanvas(lato * SS, lato * SS);
  const ctx = c.getContext('2d');
  ctx.scale((lato * SS) / 256, (lato * SS) / 256);

  ctx.save();
  ctx.beginPath();
  ctx.roundRect(0, 0, 256, 256, f.angolo);
  ctx.clip();
  const cielo = ctx.createLinearGradient(0, 0, 0, f.orizzonte);
  cielo.addColorStop(0, '#1f5fc4');
  cielo.addColorStop(1, '#5c9fe8');
  ctx.fillStyle = cielo;
  ctx.fillRect(0, 0, 256, 256);

  ctx.fillStyle = '#ffc21f';
  for (const [a, b, d] of triangoliRaggi(f)) {
    ctx.beginPath();
    ctx.moveTo(...a); ctx.lineTo(...b); ctx.lineTo(...d); ctx.closePath();
    ctx.fill();
  }
  const disco = ctx.createRadialGradient(f.sole.x, f.sole.y - 20, 6, f.sole.x, f.sole.y, f.sole.r);
  disco.addColorStop(0, '#fff6b0');
  disco.addColorStop(0.6, '#ffd23a');
  disco.addColorStop(1, '#ff9c12');
  ctx.fillStyle = disco;
  ctx.beginPath();
  ctx.arc(f.sole.x, f.sole.y, f.sole.r, Math.PI, 2 * Math.PI);
  ctx.closePath();
  ctx.fill();

  ctx.fillStyle = '#2f8a2c';
  ctx.fillRect(0, f.orizzonte, 256, 256 - f.orizzonte);
  ctx.fillStyle = '#1f6422';
  ctx.beginPath();
  ctx.moveTo(COLLINA.sx[0], COLLINA.sx[1]);
  ctx.quadraticCurveTo(COLLINA.c[0], COLLINA.c[1], COLLINA.dx[0], COLLINA.dx[1]);
  ctx.lineTo(256, 256); ctx.lineTo(0, 256); ctx.closePath();
  ctx.fill();
  ctx.restore();

  const d = ctx.getImageData(0, 0, lato * SS, lato * SS).data;
  return riduci(d, lato, lato, SS);
}

function svg() {
  const f = forme(256);
  const n = (v) => +v.toFixed(2);
  const raggi = triangoliRaggi(f)
    .map((t) => `    <path d="M${t.map((p) => `${n(p[0])} ${n(p[1])}`).join('L')}Z"/>`)
    .join('\n');
  const s = f.sole;
  return `<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="cielo" x1="0" y1="0" x2="0" y2="${f.orizzonte}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#1f5fc4"/>
      <stop offset="1" stop-color="#5c9fe8"/>
    </linearGradient>
    <radialGradient id="disco" cx="${s.x}" cy="${s.y}" r="${s.r}" fx="${s.x}" fy="${s.y - 20}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fff6b0"/>
      <stop offset="0.6" stop-color="#ffd23a"/>
      <stop offset="1" stop-color="#ff9c12"/>
    </radialGradient>
    <clipPath id="tessera"><rect width="256" height="256" rx="${f.angolo}"/></clipPath>
  </defs>
  <g clip-path="url(#tessera)">
    <rect width="256" height="256" fill="url(#cielo)"/>
    <g fill="#ffc21f">
${raggi}
    </g>
    <path d="M${s.x - s.r} ${s.y}A${s.r} ${s.r} 0 0 1 ${s.x + s.r} ${s.y}Z" fill="url(#disco)"/>
    <rect y="${f.orizzonte}" width="256" height="${256 - f.orizzonte}" fill="#2f8a2c"/>
    <path d="M${COLLINA.sx.join(' ')}Q${COLLINA.c.join(' ')} ${COLLINA.dx.join(' ')}L256 256L0 256Z" fill="#1f6422"/>
  </g>
</svg>
`;
}

export function generaIcona() {
  for (const lato of LATI) salvaPng(disegna(lato), `icona-${lato}.png`);
  salvaPng(disegna(256), 'icona.png');
  writeFileSync(path.join(cartellaDati, 'icona.svg'), svg());
  console.log('scritto data/icona.svg');
}
