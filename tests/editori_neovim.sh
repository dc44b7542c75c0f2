#!/usr/bin/env bash
# The Vim/Neovim plugin of editors/vim in Debian's Neovim, headless, on the
# embedded scenario's texts: filetype, highlighting groups, Windows-1252 and
# CR LF read and written back unchanged, and the plugin's own language client
# delivering the check's diagnostic after an edit. Skipped (77) without nvim.
#   tests/editori_neovim.sh SCENARIO SORGENTI LAVORO
set -euo pipefail
scenario=$1
sorgenti=$2
lavoro=$3
command -v nvim >/dev/null 2>&1 || { echo "editori_neovim: nvim mancante"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro/testi"
"$scenario" texts --out "$lavoro/testi" >/dev/null
treno="$lavoro/testi/Corsanta_7402-.txt"
linea="$lavoro/testi/Corsanta_linea.txt"
# A station name with È, written as the package writes it: one byte 0xC8.
sed -i 's/, ROVELLA\r$/, ROV\xc8LLA\r/' "$treno"
grep -q $'ROV\xc8LLA\r$' "$treno" || { echo "editori_neovim: la stazione ROVELLA non c'è"; exit 1; }
cp "$treno" "$lavoro/treno_prima.txt"

EDITORI_TRENO=$treno EDITORI_LINEA=$linea EDITORI_ESITO="$lavoro/esito.txt" \
  timeout 180 nvim --headless -u NONE -i NONE -n \
    -c "set rtp+=$sorgenti/editors/vim" -c 'filetype plugin on' -c 'syntax on' \
    -c "let g:scenario_lsp_cmd = '$scenario'" \
    -c "luafile $(dirname "$0")/editori_neovim.lua"

esito=0
if ! grep -q '^fine$' "$lavoro/esito.txt"; then
  echo "editori_neovim: Neovim non è arrivato in fondo"
  esito=1
fi
if grep -q '^FALLITO' "$lavoro/esito.txt"; then
  esito=1
fi
cat "$lavoro/esito.txt"
# :write of the unchanged buffer gives back the very bytes that were read.
if ! cmp "$lavoro/treno_prima.txt" "$treno"; then
  echo "editori_neovim: il testo del treno riscritto da Neovim non è più lo stesso"
  esito=1
fi
exit $esito
