// The Sun for the opening window: a disc with limb darkening, granulation and
// two groups of spots, in a soft glow, on a transparent background.  The
// picture (195 x 202) is stretched by the program into a 145 x 161 pixel box,
// so the drawing is made in the coordinates of that box and comes out round
// on screen.
import { riduci, salvaPng, limita, liscio, mescola } from './comune.mjs';
import { frattale, rumore } from './rumore.mjs';

const W = 195, H = 202, SS = 4;
const BOX_W = 145, BOX_H = 161;
const CX = BOX_W / 2, CY = BOX_H / 2, R = 54;

// Colours from the centre of the disc to the limb (limb darkening makes the
// edge both darker and redder).
const CENTRO = [255, 240, 160], MEZZO = [255, 204, 60], BORDO = [242, 118, 8];

const MACCHIE = [
  // centre (in units of R from the disc centre), umbra radius, penumbra radius
  { x: -0.34, y: -0.20, u: 0.032, p: 0.07 },
  { x: -0.25, y: -0.15, u: 0.02, p: 0.045 },
  { x: 0.32, y: 0.28, u: 0.025, p: 0.055 },
];

export function disegnaSole() {
  const w = W * SS, h = H * SS;
  const px = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const X = ((x + 0.5) / w) * BOX_W, Y = ((y + 0.5) / h) * BOX_H;
      const dx = (X - CX) / R, dy = (Y - CY) / R;
      const r = Math.hypot(dx, dy);
      const o = (y * w + x) * 4;
      let c, a;
      if (r <= 1) {
        const mu = Math.sqrt(1 - r * r);
        const t = 1 - mu;
        c = t < 0.5 ? mescola(CENTRO, MEZZO, t / 0.5) : mescola(MEZZO, BORDO, ((t - 0.5) / 0.5) ** 1.3);
        const intensita = 1 - 0.3 * (1 - mu ** 0.7);
        // granulation, foreshortened towards the limb
        const g = frattale(X * 0.55, Y * 0.55, 3, 7) - 0.5;
        let k = intensita * (1 + 0.16 * g * mu);
        // faculae: brighter patches close to the limb
        const fac = liscio(0.75, 0.97, r) * liscio(0.6, 0.8, frattale(X * 0.12, Y * 0.12, 2, 3));
        k *= 1 + 0.12 * fac;
        c = c.map((v) => v * k);
        for (const m of MACCHIE) {
          const d = Math.hypot(dx - m.x, (dy - m.y) * 1.15);
          const bordo = 0.25 * (rumore(X * 0.9, Y * 0.9, 11) - 0.5) * m.p;
          const pen = 1 - liscio(m.p * 0.8, m.p + bordo, d);
          const umb = 1 - liscio(m.u * 0.7, m.u, d);
          c = mescola(c, c.map((v) => v * 0.68), pen);
          c = mescola(c, [70, 28, 10], umb);
        }
        a = 255;
      } else {
        // glow: bright just outside the limb, fading out
        const s = r - 1;
        const fiamma = 0.85 + 0.3 * (frattale(Math.atan2(dy, dx) * 4 + 10, s * 3, 3, 5) - 0.5);
        const g = limita(Math.exp(-s / 0.07) * 0.95 + Math.exp(-s / 0.2) * 0.6 * fiamma);
        c = mescola([255, 140, 20], [255, 200, 60], Math.exp(-s / 0.08));
        a = 255 * g * (1 - liscio(0.2, 0.33, s));
      }
      px[o] = c[0]; px[o + 1] = c[1]; px[o + 2] = c[2]; px[o + 3] = a;
    }
  }
  return riduci(px, W, H, SS);
}

export function generaSole() {
  salvaPng(disegnaSole(), 'sole.png');
}
