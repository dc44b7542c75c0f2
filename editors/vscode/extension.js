'use strict';
// The client of `scenario lsp`: one server over stdio for the scenario texts
// of the workspace, restarted when the executable's setting changes.
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function eseguibile() {
  return vscode.workspace.getConfiguration('scenario').get('eseguibile') || 'scenario';
}

async function avvia() {
  const comando = eseguibile();
  client = new LanguageClient(
    'scenario',
    'scenario lsp',
    { command: comando, args: ['lsp'], transport: TransportKind.stdio },
    { documentSelector: [{ scheme: 'file', language: 'scenario' }] },
  );
  try {
    await client.start();
  } catch (errore) {
    client = undefined;
    vscode.window.showErrorMessage(
      `scenario: non riesco ad avviare «${comando} lsp» (${errore.message}). ` +
        "Indica il programma nell'impostazione scenario.eseguibile.",
    );
  }
}

async function ferma() {
  if (client) {
    const vecchio = client;
    client = undefined;
    await vecchio.stop();
  }
}

async function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration(async (evento) => {
      if (evento.affectsConfiguration('scenario.eseguibile')) {
        await ferma();
        await avvia();
      }
    }),
  );
  await avvia();
}

function deactivate() {
  return ferma();
}

module.exports = { activate, deactivate };
