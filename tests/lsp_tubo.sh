#!/usr/bin/env bash
# Runs tests/lsp_tubo.mjs on freshly exported texts. Skipped (77) without node.
#   tests/lsp_tubo.sh SCENARIO LAVORO [--wine]   (with --wine, SCENARIO is scenario.exe)
set -euo pipefail
scenario=$1
lavoro=$2
command -v node >/dev/null 2>&1 || { echo "lsp_tubo: node mancante"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro"
if [ "${3:-}" = --wine ]; then
  (cd "$lavoro" && wine "$scenario" texts --out . >/dev/null </dev/null)
  exec node "$(dirname "$0")/lsp_tubo.mjs" "$lavoro" wine "$scenario" --wine
fi
"$scenario" texts --out "$lavoro" >/dev/null
exec node "$(dirname "$0")/lsp_tubo.mjs" "$lavoro" "$scenario"
