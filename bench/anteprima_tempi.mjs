// scenario view --serve as an author sees it: from a save of the line text
// to the page drawn again in headless chromium (Debian's, through
// puppeteer-core). Each save swaps the value of the text's first gradient
// and is written beside the text and renamed over it, as editors save; the
// time runs from the rename to the first frame after the page took the new
// drawing, each save at a random moment of the server's look at the texts
// every 100 ms. Prints the median and p90 against the target; it never fails on
// a figure, only when the preview misbehaves. Exits 77 without chromium or
// puppeteer-core.
//   node bench/anteprima_tempi.mjs SCENARIO [LUNGA_LINEA LUNGA_TRENO]
// With the two texts of the 993000 m line (bench/genera_testi) also that
// line. P1_GIRI_ANTEPRIMA sets the saves per line (default 20).
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { riga, statistiche } from './righe_tempi.mjs';

const [scenario, lungaLinea, lungaTreno] = process.argv.slice(2);
if (!scenario) {
  console.error('uso: node bench/anteprima_tempi.mjs SCENARIO [LUNGA_LINEA LUNGA_TRENO]');
  process.exit(2);
}
const CHROMIUM = process.env.P1_CHROMIUM || '/usr/bin/chromium';
const giri = Number(process.env.P1_GIRI_ANTEPRIMA || 20);
const radice = join(dirname(fileURLToPath(import.meta.url)), '..');
let puppeteer;
try {
  puppeteer = createRequire(import.meta.url)(join(radice, 'node_modules', 'puppeteer-core'));
} catch {
  console.log('(puppeteer-core mancante: anteprima non misurata)');
  process.exit(77);
}
if (!existsSync(CHROMIUM)) {
  console.log(`(${CHROMIUM} mancante: anteprima non misurata)`);
  process.exit(77);
}



async function misura(browser, { cartella, linea, treno, nome, obiettivo }) {
  const server = spawn(scenario, ['view', '--line', linea, '--train', treno, '--serve'], {
    cwd: cartella,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  try {
    const indirizzo = await new Promise((fatto, errore) => {
      let uscita = '';
      server.stdout.setEncoding('utf8');
      server.stdout.on('data', (d) => {
        uscita += d;
        if (uscita.includes('\n')) fatto(uscita.split('\n')[0]);
      });
      server.on('exit', (c) => errore(new Error(`view --serve è uscito: ${c}`)));
    });
    const p = await browser.newPage();
    await p.setViewport({ width: 1400, height: 900 });
    await p.goto(indirizzo, { waitUntil: 'load' });
    await p.waitForFunction(() => window.vista && window.vista.anteprima, { timeout: 60000 });
    const file = join(cartella, linea);
    const righe = readFileSync(file, 'latin1').split('\r\n');
    const i = righe.findIndex((r) => r.startsWith('pendenza,'));
    const [testa, posizione, valore] = righe[i].split(',');
    const tempi = [];
    const script = [];
    const dopoArrivo = [];
    for (let k = 0; k < giri; k++) {
      // A save comes at any moment of the server's 100 ms look at the texts,
      // not just after it has sent the last drawing.
      await new Promise((r) => setTimeout(r, 200 + Math.random() * 200));
      const disegno = await p.evaluate(() => window.vista.anteprima.disegno);
      righe[i] = [testa, posizione, ` ${Number(valore) + (k % 2 === 0 ? 1 : 0)}`].join(',');
      writeFileSync(file + '.salva', righe.join('\r\n'), 'latin1');
      const t0 = performance.now();
      renameSync(file + '.salva', file);
      await p.waitForFunction((d) => window.vista.anteprima.disegno > d, { polling: 'raf', timeout: 60000 }, disegno);
      await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
      const t1 = performance.now();
      tempi.push(t1 - t0);
      const { caricamentoMs, arrivo, ora } = await p.evaluate(() => ({
        caricamentoMs: window.vista.caricamentoMs,
        arrivo: window.vista.anteprima.arrivo,
        ora: performance.now(),
      }));
      script.push(caricamentoMs);
      // The page's clock against Node's: both read just now.
      dopoArrivo.push(ora - arrivo - (performance.now() - t1));
    }
    riga(`anteprima dopo un salvataggio, ${nome}`, tempi, obiettivo);
    const { mediana } = statistiche(script);
    console.log(
      `  di cui nella pagina, dall'evento al disegno: ${statistiche(dopoArrivo).mediana.toFixed(2)} ms, ` +
        `lo script con i nuovi dati ${mediana.toFixed(2)} ms (mediane)`,
    );
    await p.close();
  } finally {
    server.kill('SIGINT');
  }
}

const lavoro = mkdtempSync(join(tmpdir(), 'p1_anteprima_tempi_'));
const browser = await puppeteer.launch({
  executablePath: CHROMIUM,
  headless: 'new',
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});
try {
  execFileSync(scenario, ['texts', '--out', 'incorporato'], { cwd: lavoro });
  await misura(browser, {
    cartella: join(lavoro, 'incorporato'),
    linea: 'Corsanta_linea.txt',
    treno: 'Corsanta_7402-.txt',
    nome: 'scenario incorporato',
    obiettivo: 300,
  });
  if (lungaLinea && lungaTreno) {
    copyFileSync(lungaLinea, join(lavoro, 'Lunga_linea.txt'));
    copyFileSync(lungaTreno, join(lavoro, 'Lunga_1-.txt'));
    await misura(browser, {
      cartella: lavoro,
      linea: 'Lunga_linea.txt',
      treno: 'Lunga_1-.txt',
      nome: 'linea di 993000 m',
      obiettivo: 300,
    });
  }
} finally {
  await browser.close();
  rmSync(lavoro, { recursive: true, force: true });
}
