// The title picture of the opening window: "Almanacco del sole" in large
// letters over hills, with the Sun rising behind them.  The picture
// (350 x 212) is stretched by the program into a 340 x 185 pixel box, so the
// scene is drawn in the coordinates of that box.
import { createCanvas } from '@napi-rs/canvas';
import { registraFont, riduci, salvaPng, casuale } from './comune.mjs';

const W = 350, H = 212, SS = 4;
const BOX_W = 340, BOX_H = 185;

// Profile of a range of hills: a few sine waves added together.
function profilo(x, base, onde) {
  let y = base;
  for (const [amp, lungh, fase] of onde) y -= amp * Math.sin((x / lungh) * 2 * Math.PI + fase);
  return y;
}

function collina(ctx, base, onde, riempimento) {
  ctx.beginPath();
  ctx.moveTo(-2, BOX_H + 2);
  for (let x = -2; x <= BOX_W + 2; x += 1) ctx.lineTo(x, profilo(x, base, onde));
  ctx.lineTo(BOX_W + 2, BOX_H + 2);
  ctx.closePath();
  ctx.fillStyle = riempimento;
  ctx.fill();
}

export function disegnaTitolo() {
  registraFont();
  const c = createCanvas(W * SS, H * SS);
  const ctx = c.getContext('2d');
  ctx.scale((W * SS) / BOX_W, (H * SS) / BOX_H);

  // sky at dawn
  const cielo = ctx.createLinearGradient(0, 0, 0, 130);
  cielo.addColorStop(0, '#1d3f8f');
  cielo.addColorStop(0.45, '#4f78c4');
  cielo.addColorStop(0.75, '#f3a56b');
  cielo.addColorStop(1, '#ffd27a');
  ctx.fillStyle = cielo;
  ctx.fillRect(0, 0, BOX_W, BOX_H);

  // the rising Sun, its glow first
  const SX = 272, SY = 124, SR = 25;
  const alone = ctx.createRadialGradient(SX, SY, SR * 0.8, SX, SY, SR * 4);
  alone.addColorStop(0, 'rgba(255,236,150,0.85)');
  alone.addColorStop(0.35, 'rgba(255,190,90,0.35)');
  alone.addColorStop(1, 'rgba(255,160,80,0)');
  ctx.fillStyle = alone;
  ctx.fillRect(0, 0, BOX_W, BOX_H);
  // rays
  ctx.save();
  ctx.translate(SX, SY);
  for (let k = 0; k < 16; k++) {
    const a = Math.PI + (k + 0.5) * (Math.PI / 16);
    const g = ctx.createLinearGradient(0, 0, Math.cos(a) * 120, Math.sin(a) * 120);
    g.addColorStop(0, 'rgba(255,240,170,0.45)');
    g.addColorStop(1, 'rgba(255,240,170,0)');
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.moveTo(0, 0);
    ctx.arc(0, 0, 130, a - 0.045, a + 0.045);
    ctx.closePath();
    ctx.fill();
  }
  ctx.restore();
  const disco = ctx.createRadialGradient(SX - 6, SY - 8, 2, SX, SY, SR);
  disco.addColorStop(0, '#fffbe0');
  disco.addColorStop(0.55, '#ffe066');
  disco.addColorStop(1, '#ff9a1e');
  ctx.fillStyle = disco;
  ctx.beginPath();
  ctx.arc(SX, SY, SR, 0, 2 * Math.PI);
  ctx.fill();

  // hills, from the far hazy range to the near green one
  collina(ctx, 128, [[6, 210, 0.4], [3, 71, 1.9]], '#8a7fa8');
  const media = ctx.createLinearGradient(0, 120, 0, 170);
  media.addColorStop(0, '#5f9a48');
  media.addColorStop(1, '#3e7434');
  collina(ctx, 146, [[10, 260, 2.2], [4, 90, 0.3]], media);
  const vicina = ctx.createLinearGradient(0, 150, 0, BOX_H);
  vicina.addColorStop(0, '#3f8a2e');
  vicina.addColorStop(1, '#1f5420');
  collina(ctx, 168, [[9, 300, 4.1], [3, 110, 1.2]], vicina);
  // a few cypresses on the near hill
  const rnd = casuale(185);
  for (let k = 0; k < 9; k++) {
    const x = 12 + ((k + 0.2 + rnd() * 0.6) / 9) * (BOX_W - 24);
    const y = profilo(x, 168, [[9, 300, 4.1], [3, 110, 1.2]]) + 2;
    const h = 13 + rnd() * 8, l = h * 0.17;
    ctx.fillStyle = '#17401a';
    ctx.beginPath();
    ctx.moveTo(x, y - h);
    ctx.quadraticCurveTo(x + l * 1.6, y - h * 0.45, x + l * 0.5, y);
    ctx.lineTo(x - l * 0.5, y);
    ctx.quadraticCurveTo(x - l * 1.6, y - h * 0.45, x, y - h);
    ctx.fill();
  }

  // the title
  // the size of each line is the largest that fits the given width
  const scrivi = (testo, famiglia, dimensione, larghezza, x, y) => {
    ctx.font = `bold ${dimensione}px "${famiglia}"`;
    while (ctx.measureText(testo).width > larghezza) {
      dimensione -= 0.5;
      ctx.font = `bold ${dimensione}px "${famiglia}"`;
    }
    ctx.textAlign = 'center';
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
    ctx.save();
    ctx.shadowColor = 'rgba(0,0,0,0.55)';
    ctx.shadowBlur = 4 * SS;
    ctx.shadowOffsetX = 1.5 * SS;
    ctx.shadowOffsetY = 2 * SS;
    ctx.strokeStyle = '#7a2e05';
    ctx.lineWidth = 4;
    ctx.strokeText(testo, x, y);
    ctx.restore();
    const oro = ctx.createLinearGradient(0, y - 40, 0, y);
    oro.addColorStop(0, '#fffbe8');
    oro.addColorStop(1, '#ffd23c');
    ctx.fillStyle = oro;
    ctx.fillText(testo, x, y);
  };
  scrivi('Almanacco', 'Titolo Serif', 56, BOX_W - 26, BOX_W / 2, 58);
  scrivi('del sole', 'Titolo Corsivo', 54, BOX_W - 60, BOX_W / 2 - 20, 106);

  const d = ctx.getImageData(0, 0, W * SS, H * SS).data;
  return riduci(d, W, H, SS);
}

export function generaTitolo() {
  salvaPng(disegnaTitolo(), 'titolo.png');
}
