// Helpers shared by the picture generators: output folder, fonts, PNG writing
// and the box filter used to turn a supersampled drawing into the final size.
import { writeFileSync, existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createCanvas, GlobalFonts } from '@napi-rs/canvas';

const qui = path.dirname(fileURLToPath(import.meta.url));
export const cartellaDati = path.resolve(qui, '..', '..', 'data');

// Fonts are registered from their files so that the drawing does not depend
// on what fontconfig would substitute; fc-list only tells where the files are.
// Debian packages: fonts-dejavu-core and fonts-dancingscript.
const FONT = [
  ['DejaVuSerif-Bold.ttf', 'Titolo Serif', 'fonts-dejavu-core'],
  ['DancingScript-Bold.otf', 'Titolo Corsivo', 'fonts-dancingscript'],
];
let fontPronti = false;
export function registraFont() {
  if (fontPronti) return;
  const elenco = execFileSync('fc-list', ['-f', '%{file}\\n'], { encoding: 'utf8' }).split('\n');
  for (const [nomeFile, famiglia, pacchetto] of FONT) {
    const file = elenco.find((f) => path.basename(f) === nomeFile);
    if (!file || !existsSync(file)) throw new Error(`manca ${nomeFile}: installare il pacchetto ${pacchetto}`);
    GlobalFonts.registerFromPath(file, famiglia);
  }
  fontPronti = true;
}

export function salvaPng(canvas, nome) {
  const file = path.join(cartellaDati, nome);
  writeFileSync(file, canvas.encodeSync('png'));
  console.log(`scritto data/${nome} (${canvas.width} x ${canvas.height})`);
}

// Averages ss x ss blocks of an RGBA buffer (premultiplied while averaging so
// that transparent edges do not turn dark) and returns a canvas w x h.
export function riduci(rgba, w, h, ss) {
  const W = w * ss;
  const out = createCanvas(w, h);
  const ctx = out.getContext('2d');
  const img = ctx.createImageData(w, h);
  const n = ss * ss;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let j = 0; j < ss; j++) {
        let i = ((y * ss + j) * W + x * ss) * 4;
        for (let k = 0; k < ss; k++, i += 4) {
          const al = rgba[i + 3];
          r += rgba[i] * al; g += rgba[i + 1] * al; b += rgba[i + 2] * al; a += al;
        }
      }
      const o = (y * w + x) * 4;
      if (a > 0) {
        img.data[o] = Math.round(r / a);
        img.data[o + 1] = Math.round(g / a);
        img.data[o + 2] = Math.round(b / a);
      }
      img.data[o + 3] = Math.round(a / n);
    }
  }
  ctx.putImageData(img, 0, 0);
  return out;
}

// Small deterministic generator, so that stars and granulation come out the
// same on every run.
export function casuale(seme) {
  let s = seme >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const lerp = (a, b, t) => a + (b - a) * t;
export const mescola = (c1, c2, t) => [lerp(c1[0], c2[0], t), lerp(c1[1], c2[1], t), lerp(c1[2], c2[2], t)];
export const limita = (x, lo = 0, hi = 1) => Math.min(hi, Math.max(lo, x));
export const liscio = (e0, e1, x) => { const t = limita((x - e0) / (e1 - e0)); return t * t * (3 - 2 * t); };
