// `scenario lsp` as a real process over pipes, driven by a scripted client:
// a whole session on the exported texts of the embedded scenario, then the
// protocol's corner cases (malformed messages, input closed mid-message,
// no shutdown). Under Wine the same against scenario.exe.
//   node tests/lsp_tubo.mjs CARTELLA COMANDO... [--wine]
// CARTELLA holds the exported texts; paths become file URIs (Z: under Wine).
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';

const argomenti = process.argv.slice(2);
const wine = argomenti.includes('--wine');
const [cartella, ...comando] = argomenti.filter((a) => a !== '--wine');
const attesa = wine ? 60000 : 15000;

const uri = (nome) => {
  const p = path.resolve(cartella, nome);
  return wine ? 'file:///Z:' + encodeURI(p) : 'file://' + encodeURI(p);
};
const cp1252 = (nome) =>
  new TextDecoder('windows-1252').decode(readFileSync(path.join(cartella, nome)));

const incornicia = (m) => {
  const corpo = Buffer.from(JSON.stringify(m), 'utf8');
  return Buffer.concat([Buffer.from(`Content-Length: ${corpo.length}\r\n\r\n`), corpo]);
};

// One server process: what it writes, parsed as it comes, and its end.
class Server {
  constructor() {
    this.p = spawn(comando[0], [...comando.slice(1), 'lsp'], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.messaggi = [];
    this.attese = [];
    this.buffer = Buffer.alloc(0);
    this.fine = new Promise((ok) => this.p.on('exit', (codice) => ok(codice)));
    this.p.stdout.on('data', (d) => {
      this.buffer = Buffer.concat([this.buffer, d]);
      for (;;) {
        const testa = this.buffer.indexOf('\r\n\r\n');
        if (testa < 0) return;
        const n = Number(/Content-Length: (\d+)/i.exec(this.buffer.subarray(0, testa).toString())[1]);
        if (this.buffer.length < testa + 4 + n) return;
        const m = JSON.parse(this.buffer.subarray(testa + 4, testa + 4 + n).toString('utf8'));
        this.buffer = this.buffer.subarray(testa + 4 + n);
        this.messaggi.push(m);
        this.attese = this.attese.filter(([prova, ok]) => !(prova(m) && (ok(m), true)));
      }
    });
  }
  scrivi(dati) { this.p.stdin.write(Buffer.isBuffer(dati) ? dati : incornicia(dati)); }
  // The first message, from now on or already come, that passes prova.
  aspetta(prova, cosa, giaVenuti = 0) {
    const gia = this.messaggi.slice(giaVenuti).find(prova);
    if (gia) return Promise.resolve(gia);
    return new Promise((ok, ko) => {
      const t = setTimeout(() => ko(new Error('nessuna risposta: ' + cosa)), attesa);
      this.attese.push([prova, (m) => { clearTimeout(t); ok(m); }]);
    });
  }
  richiesta(id, method, params = {}) {
    this.scrivi({ jsonrpc: '2.0', id, method, params });
    return this.aspetta((m) => m.id === id && !m.method, method);
  }
  notifica(method, params) { this.scrivi({ jsonrpc: '2.0', method, params }); }
  diagnostiche(u, dopo) {
    return this.aspetta((m) => m.method === 'textDocument/publishDiagnostics' && m.params.uri === u,
      'diagnostiche di ' + u, dopo).then((m) => m.params.diagnostics);
  }
  async termina(attesoCodice) {
    const t = setTimeout(() => { this.p.kill(); }, attesa);
    const codice = await this.fine;
    clearTimeout(t);
    assert.equal(codice, attesoCodice, 'codice d\'uscita');
  }
}

const LINEA = 'Corsanta_linea.txt';
const TRENO = 'Corsanta_7402-.txt';

async function sessione() {
  const s = new Server();
  const init = await s.richiesta(1, 'initialize', { capabilities: {}, processId: null, rootUri: null });
  assert.equal(init.result.capabilities.positionEncoding, 'utf-16');
  s.notifica('initialized', {});
  const treno = cp1252(TRENO);
  s.notifica('textDocument/didOpen',
    { textDocument: { uri: uri(TRENO), languageId: 'scenario', version: 1, text: treno } });
  assert.deepEqual(await s.diagnostiche(uri(TRENO)), [], 'il testo esportato è pulito');
  assert.deepEqual(await s.diagnostiche(uri(LINEA)), [], 'la linea, letta dal disco, è pulita');

  // A misspelled keyword and two stations written in each other's place.
  const righe = treno.split('\r\n');
  const segnale = righe.findIndex((r) => r.startsWith('segnale'));
  const rovella = righe.findIndex((r) => r.endsWith('ROVELLA'));
  righe[segnale] = righe[segnale].replace('segnale', 'segnlae');
  [righe[rovella], righe[rovella + 1]] = [righe[rovella + 1], righe[rovella]];
  const venuti = s.messaggi.length;
  s.notifica('textDocument/didChange',
    { textDocument: { uri: uri(TRENO), version: 2 }, contentChanges: [{ text: righe.join('\r\n') }] });
  const d = await s.diagnostiche(uri(TRENO), venuti);
  const dove = (id) => d.filter((x) => x.code === id).map((x) => x.range.start.line);
  assert.deepEqual(dove('chiave-sconosciuta'), [segnale], JSON.stringify(d));
  assert.deepEqual(dove('stazione-fuori-ordine'), [rovella + 1], JSON.stringify(d));

  const azioni = await s.richiesta(2, 'textDocument/codeAction', {
    textDocument: { uri: uri(TRENO) },
    range: { start: { line: segnale, character: 0 }, end: { line: segnale, character: 0 } },
    context: { diagnostics: [] },
  });
  assert.equal(azioni.result[0].edit.changes[uri(TRENO)][0].newText, 'segnale');

  const hover = await s.richiesta(3, 'textDocument/hover',
    { textDocument: { uri: uri(TRENO) }, position: { line: segnale + 1, character: 12 } });
  const posizione = Number(righe[segnale + 1].split(',')[1]);
  assert.match(hover.result.contents.value, new RegExp(`cella ${posizione / 50 + 1}, da ${posizione} m`));

  const simboli = await s.richiesta(4, 'textDocument/documentSymbol', { textDocument: { uri: uri(TRENO) } });
  const stazioni = simboli.result.find((x) => x.name === '[stazioni]').children.map((x) => x.name);
  assert.equal(stazioni.length, 22);
  assert.ok(stazioni.includes('SAN FELICIO'));

  assert.equal((await s.richiesta(5, 'shutdown')).result, null);
  s.notifica('exit', null);
  await s.termina(0);
}

// Malformed messages get the protocol's error or are passed over; the
// server goes on answering, and ends when its input closes.
async function guasti() {
  const s = new Server();
  s.scrivi(Buffer.from('Content-Type: x\r\n\r\n'));
  s.scrivi(Buffer.from('Content-Length: 5\r\n\r\n{{{{{'));
  s.scrivi(Buffer.from('spazzatura senza a capo'));
  const init = await s.richiesta(1, 'initialize', { capabilities: {} });
  assert.ok(init.result.capabilities);
  assert.equal((await s.richiesta(2, 'metodo/inventato')).error.code, -32601);
  assert.equal((await s.richiesta(3, 'textDocument/hover', { textDocument: 1 })).error.code, -32602);
  const errori = s.messaggi.filter((m) => m.id === null).map((m) => m.error.code);
  assert.deepEqual(errori, [-32700, -32700]);
  // A message longer than any editor's, cut off by the input's end.
  s.scrivi(Buffer.from('Content-Length: 999999999999\r\n\r\n{"jsonrpc":'));
  s.p.stdin.end();
  await s.termina(1);

  const t = new Server();
  await t.richiesta(1, 'initialize', { capabilities: {} });
  t.scrivi(Buffer.from('Content-Length: 100\r\n\r\n{"jsonrpc":"2.0"'));
  t.p.stdin.end();
  await t.termina(1);
}

await sessione();
await guasti();
console.log('lsp_tubo: ok');
