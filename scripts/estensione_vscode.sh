#!/usr/bin/env bash
# Packs the VS Code extension of editors/vscode as VS Code installs it: a copy
# with its runtime dependency from its own lock file (npm ci), the project's
# version (CMakeLists.txt) stamped into its package.json, then the .vsix made
# by vsce (pinned in the root package.json). Prints the .vsix's path. Exits 77
# without node, npm or the root node_modules (scripts/dipendenze.sh test).
#   scripts/estensione_vscode.sh LAVORO VERSIONE
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
lavoro=$1
versione=$2
vsce=$radice/node_modules/@vscode/vsce/vsce
command -v node >/dev/null 2>&1 || { echo "estensione_vscode: node mancante" >&2; exit 77; }
command -v npm >/dev/null 2>&1 || { echo "estensione_vscode: npm mancante" >&2; exit 77; }
[ -f "$vsce" ] || { echo "estensione_vscode: $vsce mancante (npm ci nella radice)" >&2; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro"
# A copy, so that the source folder never gets a node_modules.
cp -R "$radice/editors/vscode" "$lavoro/estensione"
rm -rf "$lavoro/estensione/node_modules"
(cd "$lavoro/estensione" && npm ci --omit=dev --no-audit --no-fund >&2)
(cd "$lavoro/estensione" && npm pkg set version="$versione" >&2)
vsix=$lavoro/scenario-$versione.vsix
(cd "$lavoro/estensione" && node "$vsce" package --allow-missing-repository --out "$vsix" </dev/null >&2)
echo "$vsix"
