#!/usr/bin/env bash
# The VS Code extension of editors/vscode packed as VS Code installs it: its
# runtime dependency from its own lock file (npm ci), then the .vsix made by
# vsce (pinned in the root package.json), then the archive's contents checked.
# The .vsix stays in LAVORO. Skipped (77) without node, npm or the root
# node_modules.
#   tests/editori_vsix.sh SORGENTI LAVORO
set -euo pipefail
sorgenti=$1
lavoro=$2
vsce=$sorgenti/node_modules/@vscode/vsce/vsce
command -v node >/dev/null 2>&1 || { echo "editori_vsix: node mancante"; exit 77; }
command -v npm >/dev/null 2>&1 || { echo "editori_vsix: npm mancante"; exit 77; }
[ -f "$vsce" ] || { echo "editori_vsix: $vsce mancante (npm ci nella radice)"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro"
# A copy, so that the source folder never gets a node_modules.
cp -R "$sorgenti/editors/vscode" "$lavoro/estensione"
rm -rf "$lavoro/estensione/node_modules"
(cd "$lavoro/estensione" && npm ci --omit=dev --no-audit --no-fund)
versione=$(node -p "require('$lavoro/estensione/package.json').version")
vsix=$lavoro/scenario-$versione.vsix
(cd "$lavoro/estensione" && node "$vsce" package --allow-missing-repository --out "$vsix" </dev/null)
node "$(dirname "$0")/editori_vsix.js" "$vsix" "$vsce"
