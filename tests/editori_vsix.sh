#!/usr/bin/env bash
# The VS Code extension packed as a release packs it
# (scripts/estensione_vscode.sh), then the archive's contents checked. The
# .vsix stays in LAVORO. Skipped (77) without node, npm or the root
# node_modules.
#   tests/editori_vsix.sh SORGENTI LAVORO VERSIONE
set -euo pipefail
sorgenti=$1
lavoro=$2
versione=$3
stato=0
vsix=$("$sorgenti/scripts/estensione_vscode.sh" "$lavoro" "$versione") || stato=$?
[ $stato -eq 0 ] || exit $stato
node "$(dirname "$0")/editori_vsix.js" "$vsix" "$sorgenti/node_modules/@vscode/vsce/vsce" "$versione"
