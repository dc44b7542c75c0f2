#!/usr/bin/env bash
# `scenario lsp` in a real editor: Neovim's language client, headless, on
# the embedded scenario's exported texts. The clean texts get no
# diagnostics; an edit that misspells a signal's keyword and writes two
# stations in each other's place gets the two diagnostics at their lines; a
# hover on the next signal's position names its cell; the outline lists the
# stations. Skipped (77) without nvim.
#   tests/lsp_neovim.sh SCENARIO LAVORO
set -euo pipefail
scenario=$1
lavoro=$2
command -v nvim >/dev/null 2>&1 || { echo "lsp_neovim: nvim mancante"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro"
"$scenario" texts --out "$lavoro" >/dev/null
treno="$lavoro/Corsanta_7402-.txt"
riga_segnale=$(grep -n '^segnale' "$treno" | head -1 | cut -d: -f1)
riga_stazione=$(grep -n 'ROVELLA' "$treno" | cut -d: -f1)
posizione=$(sed -n "$((riga_segnale + 1))p" "$treno" | cut -d, -f2 | tr -d ' ')

LSP_SCENARIO=$scenario LSP_TRENO=$treno LSP_ESITO="$lavoro/esito.txt" \
  LSP_RIGA_SEGNALE=$riga_segnale LSP_RIGA_STAZIONE=$riga_stazione \
  timeout 120 nvim --headless -u NONE -i NONE -n -c "luafile $(dirname "$0")/lsp_neovim.lua"

esito=0
controlla() {
  if ! grep -q -- "$1" "$lavoro/esito.txt"; then
    echo "lsp_neovim: manca \"$1\" in:"
    cat "$lavoro/esito.txt"
    esito=1
  fi
}
controlla "^all'apertura 1 pubblicazioni, 0 diagnostiche$"
controlla "^diagnostica $riga_segnale:1 chiave-sconosciuta$"
# The station now written second lies before the first, at its position.
controlla "^diagnostica $((riga_stazione + 1)):[0-9]* stazione-fuori-ordine$"
controlla "^hover .*posizione $posizione m .*: cella $((posizione / 50 + 1)), da $posizione m"
controlla "^stazione SAN FELICIO$"
test "$(grep -c '^stazione ' "$lavoro/esito.txt")" -eq 22 || { echo "stazioni: non 22"; esito=1; }
exit $esito
