// scenario view --serve in a real browser: Debian's chromium, headless,
// driven by puppeteer-core, and requests of Node's own http module. Exits 77
// (skipped) when either is missing.
//   node tests/anteprima_browser.js SCENARIO CARTELLA_DI_LAVORO
// The preview is given the exported texts; the test selects a cell, zooms,
// then saves the line text three times as an editor would: a new gradient,
// a word where a number goes, then a mended gradient. No step is timed: each
// waits for what the page shows.
"use strict";
const fs = require("fs");
const http = require("http");
const net = require("net");
const path = require("path");
const { execFileSync, spawn } = require("child_process");

const [scenario, lavoro] = process.argv.slice(2);
if (!scenario || !lavoro) {
  console.error("uso: node anteprima_browser.js SCENARIO CARTELLA_DI_LAVORO");
  process.exit(2);
}
const prova = require("./prova/browser");
const { verifica } = prova;

fs.rmSync(lavoro, { recursive: true, force: true });
fs.mkdirSync(lavoro, { recursive: true });
execFileSync(scenario, ["texts", "--out", "testi"], { cwd: lavoro });
const fileLinea = path.join(lavoro, "testi", "Corsanta_linea.txt");
const originale = fs.readFileSync(fileLinea, "latin1").split("\r\n");
// The gradient in force at cell 609 (30400 m), the one the profile shows there.
const numeri = (r) => r.split(",").slice(1).map(Number);
const righePendenza = originale.map((r, i) => [r, i]).filter(([r]) => r.startsWith("pendenza,") && numeri(r)[0] <= 30400);
const [rigaPendenza, iPendenza] = righePendenza[righePendenza.length - 1];
const inizioPendenza = numeri(rigaPendenza)[0];
const valorePendenza = numeri(rigaPendenza)[1];

// Saved as editors save: the whole text beside it, then renamed over it.
function salva(riga) {
  const r = originale.slice();
  r[iPendenza] = riga;
  fs.writeFileSync(fileLinea + ".salva", r.join("\r\n"), "latin1");
  fs.renameSync(fileLinea + ".salva", fileLinea);
}

// One request with Node's http module: its status and headers.
function chiedi(porta, percorso, host, indirizzo) {
  return new Promise((fatto, errore) => {
    const q = http.request({ host: indirizzo || "127.0.0.1", port: porta, path: percorso, headers: { Host: host } }, (r) => {
      let corpo = "";
      r.setEncoding("utf8");
      r.on("data", (d) => (corpo += d));
      r.on("end", () => fatto({ stato: r.statusCode, intestazioni: r.headers, corpo }));
    });
    q.on("error", errore);
    q.end();
  });
}

// Whether anything accepts a connection on that address and port.
function accetta(indirizzo, porta) {
  return new Promise((fatto) => {
    const s = net.connect({ host: indirizzo, port: porta });
    s.on("connect", () => {
      s.destroy();
      fatto(true);
    });
    s.on("error", (e) => fatto(e.code));
  });
}

async function principale() {
  const servitore = spawn(
    scenario,
    ["view", "--line", "testi/Corsanta_linea.txt", "--train", "testi/Corsanta_7402-.txt", "--serve", "--port", "0"],
    { cwd: lavoro, stdio: ["ignore", "pipe", "inherit"] },
  );
  const finito = new Promise((r) => servitore.on("exit", (codice, segnale) => r({ codice, segnale })));
  // Never left behind, whatever fails.
  process.on("exit", () => servitore.kill("SIGKILL"));
  const indirizzo = await new Promise((fatto, errore) => {
    let uscita = "";
    servitore.stdout.setEncoding("utf8");
    servitore.stdout.on("data", (d) => {
      uscita += d;
      if (uscita.includes("\n")) fatto(uscita.split("\n")[0]);
    });
    servitore.on("exit", () => errore(new Error("scenario view --serve è finito prima di scrivere l'indirizzo")));
  });
  const m = /^http:\/\/127\.0\.0\.1:(\d+)\/$/.exec(indirizzo);
  verifica(m !== null, "la prima riga è l'indirizzo su 127.0.0.1: " + indirizzo);
  if (!m) throw new Error("indirizzo inatteso");
  const porta = Number(m[1]);
  verifica(porta > 0, "con --port 0 una porta libera: " + porta);

  // ---- requests from outside the page --------------------------------------------------
  const buona = await chiedi(porta, "/", "127.0.0.1:" + porta);
  verifica(buona.stato === 200 && buona.corpo.includes("connect-src 'self'") && buona.corpo.includes("default-src 'none'"),
    "la pagina, con la sua politica dei contenuti");
  verifica(!("access-control-allow-origin" in buona.intestazioni), "nessuna intestazione Access-Control-Allow-Origin");
  const dati = await chiedi(porta, "/dati", "localhost:" + porta);
  verifica(dati.stato === 200 && JSON.parse(dati.corpo).dati.titolo === "Linea Corsanta · treno 7402", "/dati dà i dati della pagina");
  for (const [percorso, host, stato] of [
    ["/", "attacco.example:" + porta, 403],
    ["/dati", "attacco.example", 403],
    ["/../", "127.0.0.1:" + porta, 404],
    ["/../../../../etc/passwd", "127.0.0.1:" + porta, 404],
    ["/testi/Corsanta_linea.txt", "127.0.0.1:" + porta, 404],
  ]) {
    const r = await chiedi(porta, percorso, host);
    verifica(r.stato === stato && !r.corpo.includes("root:") && !r.corpo.includes("pendenza"),
      percorso + " con Host " + host + ": " + r.stato + " (atteso " + stato + ")");
  }
  const altri = execFileSync("hostname", ["-I"], { encoding: "utf8" }).split(/\s+/).filter((a) => a && !a.startsWith("127.") && a !== "::1");
  if (altri.length === 0) console.log("nota: nessun indirizzo oltre a 127.0.0.1 da provare");
  for (const a of altri) {
    const esito = await accetta(a, porta);
    verifica(esito !== true, "nessuno risponde su " + a + ":" + porta + " (" + esito + ")");
  }

  // ---- the page ------------------------------------------------------------------
  const browser = await prova.avvia_browser("new");
  try {
    const errori = [];
    const apri = async () => {
      const p = await browser.newPage();
      await p.setViewport({ width: 1400, height: 900 });
      p.on("console", (x) => {
        if (x.type() === "error") errori.push(x.text());
      });
      p.on("pageerror", (e) => errori.push(String(e)));
      await p.goto(indirizzo, { waitUntil: "load" });
      await p.waitForFunction(() => window.vista && window.vista.anteprima);
      return p;
    };
    const altra = await apri();
    const p = await apri();
    // The page in front draws; the other, in the background, only follows the data.
    await p.bringToFront();

    await p.click("#cerca");
    await p.keyboard.type("cella 609");
    await p.keyboard.press("Enter");
    const quadro = await p.$eval("#profilo", (c) => {
      const b = c.getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    });
    await p.mouse.move(quadro.x, quadro.y);
    await p.mouse.wheel({ deltaY: -400 });
    await p.click('input[data-strato="segnali"]');
    await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const mostrato = () =>
      p.evaluate(() => {
        const s = window.vista.stato();
        return JSON.stringify({ scelta: s.scelta, profilo: s.profilo, pianta: s.pianta, segnali: document.querySelector('input[data-strato="segnali"]').checked });
      });
    const prima = await mostrato();
    verifica(JSON.parse(prima).scelta === 609 && JSON.parse(prima).profilo.m1 - JSON.parse(prima).profilo.m0 < 6000,
      "scelta la cella 609 e ingrandito il profilo: " + prima);
    const profiloDisegnato = () => p.$eval("#profilo", (c) => c.toDataURL());
    const disegnoPrima = await profiloDisegnato();
    const pendenzaA = (pagina, m) =>
      pagina.evaluate((m) => {
        const t = window.vista.dati().pendenze.find(([da, a]) => m >= da && m < a);
        return t ? t[2] : null;
      }, m);
    verifica((await pendenzaA(p, 30400)) === valorePendenza, "a 30400 m la pendenza del testo, " + valorePendenza);
    const { disegno: disegno0 } = await p.evaluate(() => window.vista.anteprima);

    // A new gradient: the profile follows, the view stays.
    const nuova = valorePendenza === 9 ? 7 : 9;
    salva("pendenza,  " + inizioPendenza + ",    " + nuova);
    for (const pagina of [p, altra]) {
      await pagina.waitForFunction((d) => window.vista.anteprima.disegno > d, { timeout: 60000, polling: 100 }, disegno0);
    }
    verifica((await pendenzaA(p, 30400)) === nuova && (await pendenzaA(altra, 30400)) === nuova,
      "salvata la pendenza " + nuova + ": entrambe le pagine la mostrano");
    verifica((await mostrato()) === prima, "stessa cella, stesso ingrandimento, stessi strati");
    verifica((await p.$eval("#ispettore", (e) => e.innerText)).includes("Cella 609"), "l'ispettore mostra ancora la cella 609");
    const disegnoNuovo = await profiloDisegnato();
    verifica(disegnoNuovo !== disegnoPrima, "il profilo disegnato è cambiato");
    verifica(await p.$eval("#fermo", (e) => e.hidden), "nessun avviso di testi fermi");
    const { disegno: disegno1 } = await p.evaluate(() => window.vista.anteprima);

    // A word where the number goes stops the reading: the diagnostic shows, the drawing stays.
    salva("pendenza,  " + inizioPendenza + ",    x" + nuova);
    await p.waitForFunction(() => window.vista.anteprima.fermo, { timeout: 60000 });
    const avviso = await p.$eval("#fermo", (e) => ({ visibile: !e.hidden && e.offsetHeight > 0, testo: e.innerText }));
    verifica(avviso.visibile && avviso.testo.includes("Corsanta_linea.txt:" + (iPendenza + 1)) && avviso.testo.includes("x" + nuova),
      "l'avviso mostra la diagnostica della riga " + (iPendenza + 1) + ": " + avviso.testo.split("\n").slice(0, 4).join(" | "));
    verifica((await p.evaluate(() => window.vista.anteprima.disegno)) === disegno1 && (await pendenzaA(p, 30400)) === nuova,
      "il disegno resta l'ultimo riuscito");
    verifica((await profiloDisegnato()) === disegnoNuovo, "il profilo disegnato non cambia");
    verifica((await mostrato()) === prima, "e nemmeno la vista");

    // Mended: the drawing follows, the banner goes.
    const terza = nuova - 4;
    salva("pendenza,  " + inizioPendenza + ",    " + terza);
    await p.waitForFunction((d) => window.vista.anteprima.disegno > d && !window.vista.anteprima.fermo, { timeout: 60000 }, disegno1);
    verifica((await pendenzaA(p, 30400)) === terza, "riparato il testo, il disegno segue: pendenza " + terza);
    verifica(await p.$eval("#fermo", (e) => e.hidden), "e l'avviso sparisce");
    verifica((await mostrato()) === prima, "con la stessa vista");

    verifica(errori.length === 0, "nessun errore nella console (la politica dei contenuti non ha bloccato nulla): " + errori.join(" | "));
  } finally {
    await browser.close();
  }

  servitore.kill("SIGINT");
  const fine = await finito;
  verifica(fine.codice === 0, "Ctrl-C la chiude con stato 0: " + JSON.stringify(fine));
  verifica((await accetta("127.0.0.1", porta)) !== true, "e la porta non risponde più");
}

principale()
  .catch((e) => {
    console.log("FALLITO " + (e && e.stack ? e.stack : e));
    prova.fallita();
  })
  .then(() => {
    console.log(prova.fallimenti() ? prova.fallimenti() + " verifiche fallite" : "tutte le verifiche riuscite");
    process.exit(prova.fallimenti() ? 1 : 0);
  });
