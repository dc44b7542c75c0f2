'use strict';
// The TextMate grammar of editors/vscode run by VS Code's own tokenizer
// (vscode-textmate over the Oniguruma of vscode-oniguruma) on the embedded
// scenario's texts. Every line is held against the structure the texts have
// (a heading; a keyword as first field unless the field is numeric; numbers;
// names; commas), and chosen tokens against their exact scopes.
//   node editori_grammatica.js SCENARIO SORGENTI LAVORO
// Skipped (77) without the root node_modules.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const [scenario, sorgenti, lavoro] = process.argv.slice(2);
const moduli = path.join(sorgenti, 'node_modules');
if (!fs.existsSync(path.join(moduli, 'vscode-textmate')) ||
    !fs.existsSync(path.join(moduli, 'vscode-oniguruma'))) {
  console.log('editori_grammatica: vscode-textmate o vscode-oniguruma mancanti (npm ci nella radice)');
  process.exit(77);
}
const vsctm = require(path.join(moduli, 'vscode-textmate'));
const oniguruma = require(path.join(moduli, 'vscode-oniguruma'));

const NUMERO = 'constant.numeric.scenario';
const PAROLA = 'keyword.other.scenario';
const NOME = 'string.unquoted.scenario';
const SEZIONE = 'entity.name.section.scenario';
const VIRGOLA = 'punctuation.separator.scenario';

async function grammatica() {
  const wasm = fs.readFileSync(path.join(moduli, 'vscode-oniguruma', 'release', 'onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const file = path.join(sorgenti, 'editors', 'vscode', 'syntaxes', 'scenario.tmLanguage.json');
  const registro = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sorgenti) => new oniguruma.OnigScanner(sorgenti),
      createOnigString: (testo) => new oniguruma.OnigString(testo),
    }),
    loadGrammar: async (scope) =>
      scope === 'source.scenario' ? vsctm.parseRawGrammar(fs.readFileSync(file, 'utf8'), file) : null,
  });
  return registro.loadGrammar('source.scenario');
}

// Tokens of each line, as {testo, inizio, fine, scope} with scope the innermost.
function tokenizza(g, righe) {
  let pila = vsctm.INITIAL;
  return righe.map((riga) => {
    const r = g.tokenizeLine(riga, pila);
    pila = r.ruleStack;
    return r.tokens.map((t) => ({
      testo: riga.slice(t.startIndex, t.endIndex),
      inizio: t.startIndex,
      fine: Math.min(t.endIndex, riga.length),
      scopes: t.scopes,
      scope: t.scopes[t.scopes.length - 1],
    }));
  });
}

const errori = [];
let controlli = 0;
function verifica(cosa, avuto, atteso) {
  controlli++;
  if (JSON.stringify(avuto) !== JSON.stringify(atteso)) {
    errori.push(`${cosa}: atteso ${JSON.stringify(atteso)}, avuto ${JSON.stringify(avuto)}`);
  }
}

// The token that covers exactly [inizio, fine) of a line, or what is there.
function tokenIn(token, inizio, fine) {
  const t = token.find((x) => x.inizio === inizio && x.fine === fine);
  if (t) return t.scope;
  return token.filter((x) => x.fine > inizio && x.inizio < fine).map((x) => `${x.testo}=${x.scope}`).join(' ');
}

// Each line against the structure: what every field of it should be scoped.
function strutturaDi(nome, riga, token) {
  const dove = `${nome}: «${riga}»`;
  const intestazione = /^(\s*\[)([^\]]*)\]\s*$/.exec(riga);
  if (intestazione) {
    const a = intestazione[1].length;
    verifica(`${dove} intestazione`, tokenIn(token, a, a + intestazione[2].length), SEZIONE);
    return;
  }
  let inizio = 0;
  riga.split(',').forEach((campo, i) => {
    const fine = inizio + campo.length;
    if (i > 0) verifica(`${dove} virgola a ${inizio - 1}`, tokenIn(token, inizio - 1, inizio), VIRGOLA);
    const a = inizio + campo.length - campo.trimStart().length;
    const b = inizio + campo.trimEnd().length;
    if (a < b) {
      if (/^[-+.\d\s]+$/.test(campo)) {
        for (const m of campo.matchAll(/\S+/g)) {
          verifica(`${dove} numero ${m[0]}`, tokenIn(token, inizio + m.index, inizio + m.index + m[0].length), NUMERO);
        }
      } else {
        verifica(`${dove} campo ${i + 1}`, tokenIn(token, a, b), i === 0 ? PAROLA : NOME);
      }
    }
    inizio = fine + 1;
  });
}

(async () => {
  const g = await grammatica();
  fs.rmSync(lavoro, { recursive: true, force: true });
  execFileSync(scenario, ['texts', '--out', lavoro], { stdio: 'ignore' });
  const testi = {};
  for (const nome of ['Corsanta_linea.txt', 'Corsanta_7402-.txt']) {
    const byte = fs.readFileSync(path.join(lavoro, nome));
    const testo = new TextDecoder('windows-1252').decode(byte);
    verifica(`${nome} finisce con CR LF`, testo.endsWith('\r\n'), true);
    const righe = testo.slice(0, -2).split('\r\n');
    testi[nome] = { righe, token: tokenizza(g, righe) };
    righe.forEach((riga, n) => strutturaDi(`${nome}:${n + 1}`, riga, testi[nome].token[n]));
  }

  // Chosen tokens and their whole scope stacks.
  const scelti = [
    ['Corsanta_linea.txt', /^\[generale\]$/, 'generale', ['source.scenario', SEZIONE]],
    ['Corsanta_linea.txt', /^\[generale\]$/, '[', ['source.scenario', 'punctuation.definition.section.begin.scenario']],
    ['Corsanta_linea.txt', /^ripetizione segnali 4 codici,/, 'ripetizione segnali 4 codici', ['source.scenario', PAROLA]],
    ['Corsanta_linea.txt', /^lunghezza percorso,/, '104300', ['source.scenario', NUMERO]],
    ['Corsanta_linea.txt', /^pendenza,.*-9$/, '-9', ['source.scenario', NUMERO]],
    ['Corsanta_linea.txt', /^cartello_indicatore,.*\(BIVIO\)\(SCALO\)/, '(BIVIO)(SCALO)(CORSANTA)', ['source.scenario', NOME]],
    ['Corsanta_linea.txt', /^indicatori_vmax,/, 'indicatori_vmax', ['source.scenario', PAROLA]],
    ['Corsanta_7402-.txt', /^stazione,.*CORSANTA SCALO$/, 'CORSANTA SCALO', ['source.scenario', NOME]],
    ['Corsanta_7402-.txt', /^stazione,.*CORSANTA SCALO$/, 'stazione', ['source.scenario', PAROLA]],
    ['Corsanta_7402-.txt', /^stazione,.*CORSANTA SCALO$/, ',', ['source.scenario', VIRGOLA]],
    ['Corsanta_7402-.txt', /^orologio,/, '49', ['source.scenario', NUMERO]],
    ['Corsanta_7402-.txt', /^segnale,/, 'segnale', ['source.scenario', PAROLA]],
    ['Corsanta_7402-.txt', /^percentuale massa frenata,/, '125', ['source.scenario', NUMERO]],
  ];
  for (const [nome, modello, testo, scopes] of scelti) {
    const n = testi[nome].righe.findIndex((r) => modello.test(r));
    if (n < 0) {
      errori.push(`${nome}: nessuna riga come ${modello}`);
      continue;
    }
    const t = testi[nome].token[n].find((x) => x.testo === testo);
    verifica(`${nome}:${n + 1} «${testo}»`, t && t.scopes, scopes);
  }

  // Lines the exported texts lack: a record of numbers only, decimals, an
  // accented name, a keyword with digits and a name with numbers in it.
  const righe = [
    ['120, 3, -0.5', [['120', NUMERO], ['3', NUMERO], ['-0.5', NUMERO]]],
    ['stazione, 11800, 26, SANT\u00c8RMO', [['SANT\u00c8RMO', NOME]]],
    ['curvad5,  650,  600', [['curvad5', PAROLA], ['650', NUMERO]]],
    ['cartello_indicatore,  10300,   (PL km )(90+473)', [['(PL km )(90+473)', NOME]]],
    ['  [segnali]', [['segnali', SEZIONE]]],
    ['stazione, 82000, 22, VALLE 2', [['VALLE 2', NOME]]],
  ];
  for (const [riga, attesi] of righe) {
    const token = tokenizza(g, [riga])[0];
    strutturaDi('riga', riga, token);
    for (const [testo, scope] of attesi) {
      verifica(`«${riga}» «${testo}»`, (token.find((x) => x.testo === testo) || {}).scope, scope);
    }
  }

  for (const e of errori) console.log(`editori_grammatica: ${e}`);
  console.log(`${controlli - errori.length} passed, ${errori.length} failed`);
  process.exit(errori.length ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
