// Value noise on a hashed lattice, smooth and deterministic, for the Sun's
// granulation and the texture of the hills.
const hash = (x, y, seme) => {
  let h = Math.imul(x, 374761393) ^ Math.imul(y, 668265263) ^ Math.imul(seme, 2147483647);
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return ((h ^ (h >>> 16)) >>> 0) / 4294967296;
};
const curva = (t) => t * t * t * (t * (t * 6 - 15) + 10);

export function rumore(x, y, seme = 1) {
  const x0 = Math.floor(x), y0 = Math.floor(y);
  const fx = curva(x - x0), fy = curva(y - y0);
  const a = hash(x0, y0, seme), b = hash(x0 + 1, y0, seme);
  const c = hash(x0, y0 + 1, seme), d = hash(x0 + 1, y0 + 1, seme);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Sum of octaves, result roughly in 0..1.
export function frattale(x, y, ottave = 4, seme = 1) {
  let s = 0, amp = 0.5, tot = 0;
  for (let o = 0; o < ottave; o++) {
    s += amp * rumore(x, y, seme + o * 17);
    tot += amp;
    x *= 2.03; y *= 2.03; amp *= 0.5;
  }
  return s / tot;
}
