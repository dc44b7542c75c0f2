// scenario lsp as an editor sees it: a client over pipes (Node's standard
// library only) that opens the line and train texts of a scenario folder and
// times (a) a whole-text didChange of the line text until the
// publishDiagnostics for that text arrives, and (b) the round trip of a hover
// on a gradient's position in the line text, then (c) reads the server's
// resident memory after thousands of edits. Prints one row per figure,
// median and p90, against its target; it never fails on a figure, only when
// the server misbehaves (no answer in time, an error, a bad exit).
//   node bench/lsp_tempi.mjs SCENARIO [LUNGA_LINEA LUNGA_TRENO]
// With the two texts of the 993000 m line (bench/genera_testi) also that
// line's diagnostics. P1_GIRI_LSP scales the repetitions (default 1).
import { execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { riga } from './righe_tempi.mjs';

const [scenario, lungaLinea, lungaTreno] = process.argv.slice(2);
if (!scenario) {
  console.error('uso: node bench/lsp_tempi.mjs SCENARIO [LUNGA_LINEA LUNGA_TRENO]');
  process.exit(2);
}
const scala = Number(process.env.P1_GIRI_LSP || 1);
// Generous: a server that needs this long is broken, not slow.
const ATTESA_MS = 60000;

function fallisci(messaggio) {
  console.error(`lsp_tempi: ${messaggio}`);
  process.exit(1);
}

// The texts are Windows-1252 on disk; an editor sends them as UTF-8 in JSON.
const cp1252 = new TextDecoder('windows-1252');
const leggi = (file) => cp1252.decode(readFileSync(file));

class Client {
  constructor(comando, argomenti) {
    this.server = spawn(comando, argomenti, { stdio: ['pipe', 'pipe', 'inherit'] });
    this.buffer = Buffer.alloc(0);
    this.id = 0;
    this.attese = new Map();
    this.notifiche = [];
    this.inAttesa = null;
    this.uscito = new Promise((risolvi) => this.server.on('exit', (codice) => risolvi(codice)));
    this.uscito.then((codice) => {
      if (!this.chiudendo) fallisci(`il server è uscito da solo (${codice})`);
    });
    this.server.stdout.on('data', (pezzo) => this.ricevi(pezzo));
  }

  ricevi(pezzo) {
    this.buffer = Buffer.concat([this.buffer, pezzo]);
    for (;;) {
      const fineIntestazione = this.buffer.indexOf('\r\n\r\n');
      if (fineIntestazione < 0) return;
      const intestazione = this.buffer.subarray(0, fineIntestazione).toString('ascii');
      const m = /Content-Length: *(\d+)/i.exec(intestazione);
      if (!m) fallisci(`intestazione senza Content-Length: ${intestazione}`);
      const inizio = fineIntestazione + 4;
      const fine = inizio + Number(m[1]);
      if (this.buffer.length < fine) return;
      const messaggio = JSON.parse(this.buffer.subarray(inizio, fine).toString('utf8'));
      this.buffer = this.buffer.subarray(fine);
      this.tratta(messaggio, process.hrtime.bigint());
    }
  }

  tratta(messaggio, quando) {
    if ('id' in messaggio && !('method' in messaggio)) {
      const attesa = this.attese.get(messaggio.id);
      if (!attesa) fallisci(`risposta a una richiesta mai fatta: ${messaggio.id}`);
      this.attese.delete(messaggio.id);
      if (messaggio.error) fallisci(`errore dal server: ${JSON.stringify(messaggio.error)}`);
      attesa({ risultato: messaggio.result, quando });
    } else if (messaggio.method) {
      this.notifiche.push({ messaggio, quando });
      if (this.inAttesa) this.inAttesa();
    }
  }

  scrivi(messaggio) {
    const corpo = Buffer.from(JSON.stringify({ jsonrpc: '2.0', ...messaggio }), 'utf8');
    this.server.stdin.write(`Content-Length: ${corpo.length}\r\n\r\n`);
    this.server.stdin.write(corpo);
  }

  notifica(method, params) {
    this.scrivi({ method, params });
  }

  // The result and the time of arrival of a request's answer.
  richiesta(method, params) {
    const id = ++this.id;
    const risposta = new Promise((risolvi, rifiuta) => {
      const t = setTimeout(() => rifiuta(new Error(`nessuna risposta a ${method}`)), ATTESA_MS);
      this.attese.set(id, (r) => {
        clearTimeout(t);
        risolvi(r);
      });
    });
    this.scrivi({ id, method, params });
    return risposta.catch((e) => fallisci(e.message));
  }

  // The publishDiagnostics of each of the uris, by uri, with its time of
  // arrival; the ones that came earlier are consumed first.
  async diagnostiche(uris) {
    const attese = new Set(uris);
    const arrivate = new Map();
    const scadenza = Date.now() + ATTESA_MS;
    while (attese.size > 0) {
      while (this.notifiche.length > 0) {
        const { messaggio, quando } = this.notifiche.shift();
        if (messaggio.method !== 'textDocument/publishDiagnostics') continue;
        const uri = messaggio.params.uri;
        if (!attese.has(uri)) fallisci(`diagnostiche di un testo inatteso: ${uri}`);
        attese.delete(uri);
        arrivate.set(uri, { diagnostiche: messaggio.params.diagnostics, quando });
      }
      if (attese.size === 0) break;
      const resta = scadenza - Date.now();
      if (resta <= 0) fallisci(`nessuna diagnostica per ${[...attese].join(', ')}`);
      await new Promise((risolvi) => {
        const t = setTimeout(risolvi, resta);
        this.inAttesa = () => {
          clearTimeout(t);
          risolvi();
        };
      });
      this.inAttesa = null;
    }
    return arrivate;
  }

  async chiudi() {
    await this.richiesta('shutdown', null);
    this.chiudendo = true;
    this.notifica('exit', null);
    let t;
    const codice = await Promise.race([
      this.uscito,
      new Promise((risolvi) => {
        t = setTimeout(() => risolvi('nessuna uscita'), ATTESA_MS);
      }),
    ]);
    clearTimeout(t);
    if (codice !== 0) fallisci(`il server non è uscito bene dopo shutdown/exit: ${codice}`);
  }
}

const ms = (da, a) => Number(a - da) / 1e6;



// Opens the pair in a new server, then edits the line text `giri` times, each
// edit swapping the value of its first gradient, and times each until the
// line text's diagnostics arrive; then, with `hover` giri, the hovers.
async function misura({ cartella, linea, treno, giri, hover, memoria, nome, obiettivo }) {
  const client = new Client(scenario, ['lsp']);
  const radice = pathToFileURL(cartella).href;
  await client.richiesta('initialize', {
    processId: process.pid,
    rootUri: radice,
    capabilities: {},
    clientInfo: { name: 'lsp_tempi' },
  });
  client.notifica('initialized', {});

  const uriLinea = pathToFileURL(join(cartella, linea)).href;
  const uriTreno = pathToFileURL(join(cartella, treno)).href;
  const testoLinea = leggi(join(cartella, linea));
  const testoTreno = leggi(join(cartella, treno));
  for (const [uri, text] of [
    [uriLinea, testoLinea],
    [uriTreno, testoTreno],
  ]) {
    client.notifica('textDocument/didOpen', {
      textDocument: { uri, languageId: 'scenario', version: 1, text },
    });
    await client.diagnostiche([uriLinea, uriTreno]);
  }

  const righe = testoLinea.split('\r\n');
  const n = righe.findIndex((r) => /^pendenza\s*,/.test(r));
  if (n < 0) fallisci(`nessuna riga "pendenza" in ${linea}`);
  const campi = righe[n].split(',');
  const valore = Number(campi[campi.length - 1]);
  const altro = valore === 0 ? 1 : 0;
  const versione = (v) => {
    const r = [...righe];
    r[n] = [...campi.slice(0, -1), `  ${v}`].join(',');
    return r.join('\r\n');
  };
  const testi = [versione(altro), versione(valore)];

  const tempi = [];
  const riscaldamento = 3;
  let diagnosticheAperte = null;
  for (let i = 0; i < giri + riscaldamento; ++i) {
    const inviato = process.hrtime.bigint();
    client.notifica('textDocument/didChange', {
      textDocument: { uri: uriLinea, version: i + 2 },
      contentChanges: [{ text: testi[i % 2] }],
    });
    // Both texts get theirs; the next edit waits for both.
    const arrivate = await client.diagnostiche([uriLinea, uriTreno]);
    if (i >= riscaldamento) tempi.push(ms(inviato, arrivate.get(uriLinea).quando));
    // Every other edit brings the original text back: the same diagnostics each time.
    if (i % 2 === 1) {
      const ora = JSON.stringify(arrivate.get(uriLinea).diagnostiche);
      if (diagnosticheAperte !== null && ora !== diagnosticheAperte) {
        fallisci(`diagnostiche diverse per lo stesso testo: ${ora} / ${diagnosticheAperte}`);
      }
      diagnosticheAperte = ora;
    }
  }
  riga(`lsp, diagnostiche ${nome}`, tempi, obiettivo);

  // On the gradient's position (the field after the keyword) in the line
  // text: the hover reads the cell it falls in from the check.
  const tempiHover = [];
  const carattere = righe[n].indexOf(',') + 3;
  for (let i = 0; i < hover + 10; ++i) {
    const inviato = process.hrtime.bigint();
    const { risultato, quando } = await client.richiesta('textDocument/hover', {
      textDocument: { uri: uriLinea },
      position: { line: n, character: carattere },
    });
    if (!/cella \d+/.test(risultato?.contents?.value ?? '')) {
      fallisci(`hover senza la cella: ${JSON.stringify(risultato)}`);
    }
    if (i >= 10) tempiHover.push(ms(inviato, quando));
  }
  riga(`lsp, hover ${nome}`, tempiHover, 5);

  // The server's resident memory after many more edits than an author makes
  // in a sitting: it must not grow with them (Linux's /proc only).
  if (memoria > 0) {
    const residente = () => {
      try {
        const stato = readFileSync(`/proc/${client.server.pid}/status`, 'utf8');
        return Number(/VmRSS:\s*(\d+)/.exec(stato)[1]) / 1024;
      } catch {
        return null;
      }
    };
    const modifica = async (i) => {
      client.notifica('textDocument/didChange', {
        textDocument: { uri: uriLinea, version: 1000 + i },
        contentChanges: [{ text: testi[i % 2] }],
      });
      await client.diagnostiche([uriLinea, uriTreno]);
    };
    for (let i = 0; i < 100; ++i) await modifica(i);
    const prima = residente();
    for (let i = 100; i < memoria; ++i) await modifica(i);
    const dopo = residente();
    if (prima !== null && dopo !== null) {
      console.log(
        `${`lsp, memoria ${nome}`.padEnd(34)} ${dopo.toFixed(1).padStart(9)} MB dopo ${memoria} ` +
          `modifiche, ${prima.toFixed(1)} MB dopo 100 (${(dopo / prima).toFixed(2)}×)`,
      );
    }
  }
  await client.chiudi();
}

const lavoro = mkdtempSync(join(tmpdir(), 'lsp_tempi-'));
// Also on a failure's exit; the server ends on its stdin's end.
process.on('exit', () => rmSync(lavoro, { recursive: true, force: true }));
const incorporato = join(lavoro, 'incorporato');
execFileSync(scenario, ['texts', '--out', incorporato], { stdio: 'ignore' });
await misura({
  cartella: incorporato,
  linea: 'Corsanta_linea.txt',
  treno: 'Corsanta_7402-.txt',
  giri: Math.round(50 * scala),
  hover: Math.round(200 * scala),
  memoria: Math.round(3000 * scala),
  nome: 'Corsanta',
  obiettivo: 20,
});
if (lungaLinea && lungaTreno) {
  const lunga = join(lavoro, 'lunga');
  mkdirSync(lunga);
  copyFileSync(lungaLinea, join(lunga, 'Lunga_linea.txt'));
  copyFileSync(lungaTreno, join(lunga, 'Lunga_1-.txt'));
  await misura({
    cartella: lunga,
    linea: 'Lunga_linea.txt',
    treno: 'Lunga_1-.txt',
    giri: Math.round(15 * scala),
    hover: Math.round(50 * scala),
    memoria: Math.round(300 * scala),
    nome: '993000 m',
    obiettivo: 120,
  });
}
