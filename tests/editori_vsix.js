'use strict';
// Reads the .vsix (a zip) with the zip reader vsce itself uses, and checks
// that VS Code would find in it what the extension needs at run time.
//   node editori_vsix.js FILE.vsix VSCE VERSIONE
const path = require('path');
const [vsix, vsce, versione] = process.argv.slice(2);
const yauzl = require(require.resolve('yauzl', { paths: [path.dirname(vsce)] }));

function leggi(file) {
  return new Promise((fatto, errore) => {
    const voci = new Map();
    yauzl.open(file, { lazyEntries: true }, (e, zip) => {
      if (e) return errore(e);
      zip.on('entry', (voce) => {
        zip.openReadStream(voce, (e2, flusso) => {
          if (e2) return errore(e2);
          const pezzi = [];
          flusso.on('data', (p) => pezzi.push(p));
          flusso.on('end', () => {
            voci.set(voce.fileName, Buffer.concat(pezzi));
            zip.readEntry();
          });
        });
      });
      zip.on('end', () => fatto(voci));
      zip.readEntry();
    });
  });
}

(async () => {
  const voci = await leggi(vsix);
  const errori = [];
  const richiesti = [
    'extension.vsixmanifest',
    'extension/package.json',
    'extension/extension.js',
    'extension/language-configuration.json',
    'extension/syntaxes/scenario.tmLanguage.json',
    'extension/LICENSE.txt',
    'extension/node_modules/vscode-languageclient/package.json',
    'extension/node_modules/vscode-languageclient/node.js',
    'extension/node_modules/vscode-languageclient/lib/node/main.js',
    'extension/node_modules/vscode-languageserver-protocol/package.json',
    'extension/node_modules/vscode-jsonrpc/package.json',
  ];
  for (const nome of richiesti) {
    if (!voci.has(nome)) errori.push(`manca ${nome}`);
  }
  // Nothing of the tests' own tools (the root's devDependencies) is packed.
  for (const nome of voci.keys()) {
    if (/node_modules\/(@vscode\/vsce|vscode-textmate|vscode-oniguruma|puppeteer-core)\//.test(nome)) {
      errori.push(`non dovrebbe esserci ${nome}`);
    }
  }
  const json = (nome) => JSON.parse(voci.get(nome).toString('utf8'));
  if (voci.has('extension/package.json')) {
    const manifesto = json('extension/package.json');
    const lingua = manifesto.contributes.languages.find((l) => l.id === 'scenario');
    if (!lingua) errori.push('nessuna lingua scenario nel manifesto');
    else if (String(lingua.filenamePatterns) !== '*_linea.txt,*-.txt')
      errori.push(`filenamePatterns: ${lingua.filenamePatterns}`);
    const predefiniti = manifesto.contributes.configurationDefaults['[scenario]'];
    if (predefiniti['files.encoding'] !== 'windows1252' || predefiniti['files.eol'] !== '\r\n')
      errori.push(`codifica e fine riga: ${JSON.stringify(predefiniti)}`);
    const grammatica = manifesto.contributes.grammars.find((g) => g.language === 'scenario');
    const percorso = grammatica && path.posix.join('extension', grammatica.path);
    if (!grammatica || !voci.has(percorso)) errori.push(`grammatica non nell'archivio: ${percorso}`);
    else if (json(percorso).scopeName !== grammatica.scopeName)
      errori.push('scopeName della grammatica diverso da quello del manifesto');
    if (manifesto.version !== versione)
      errori.push(`versione ${manifesto.version} invece di quella del progetto, ${versione}`);
    const principale = path.posix.join('extension', manifesto.main);
    if (!voci.has(principale)) errori.push(`main non nell'archivio: ${principale}`);
  }
  const manifestoVsix = voci.get('extension.vsixmanifest')?.toString('utf8') ?? '';
  if (!/Id="scenario"/.test(manifestoVsix)) errori.push('extension.vsixmanifest senza Id="scenario"');
  console.log(`${vsix}: ${voci.size} file`);
  for (const e of errori) console.log(`editori_vsix: ${e}`);
  process.exit(errori.length ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
