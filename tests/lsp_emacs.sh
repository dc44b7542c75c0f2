#!/usr/bin/env bash
# `scenario lsp` in a second real client: Emacs's eglot, in emacs --batch,
# with editors/emacs/scenario.el loaded as an author would, on the embedded
# scenario's texts with one signal placed twice. It must get flymake's
# diagnostic at that line, a hover naming the speed's field and unit, the
# sections in the outline, the mode's colours, and the text saved back in
# Windows-1252 with CR LF. Skipped (77) without emacs or eglot.
#   tests/lsp_emacs.sh SCENARIO LAVORO
set -euo pipefail
scenario=$1
lavoro=$2
prove=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null 2>&1 || { echo "lsp_emacs: emacs mancante"; exit 77; }
emacs --batch --eval "(require 'eglot)" >/dev/null 2>&1 || { echo "lsp_emacs: eglot mancante"; exit 77; }
rm -rf "$lavoro"
mkdir -p "$lavoro"
"$scenario" texts --out "$lavoro" >/dev/null
treno="$lavoro/Corsanta_7402-.txt"
# The first signal written a second time right after itself.
riga_segnale=$(grep -n '^segnale' "$treno" | head -1 | cut -d: -f1)
sed -i "${riga_segnale}p" "$treno"
doppio=$((riga_segnale + 1))
riga_velocita=$(grep -n '^velocita' "$treno" | head -1 | cut -d: -f1)
# What the save must write: the same bytes, one letter in Windows-1252.
sed 's/CORSANTA SCALO/CORSANTA SCAL\xc0/' "$treno" >"$lavoro/atteso.txt"

LSP_SCENARIO=$scenario LSP_TRENO=$treno LSP_ESITO="$lavoro/esito.txt" \
  LSP_RIGA_VELOCITA=$riga_velocita LSP_MODO="$prove/../editors/emacs/scenario.el" \
  timeout 120 emacs --batch -l "$prove/lsp_emacs.el" </dev/null >"$lavoro/emacs.log" 2>&1 || {
  echo "lsp_emacs: emacs è uscito con errore:"
  cat "$lavoro/emacs.log"
  exit 1
}

esito=0
controlla() {
  if ! grep -q -- "$1" "$lavoro/esito.txt"; then
    echo "lsp_emacs: manca \"$1\""
    esito=1
  fi
}
controlla "^modo scenario-mode windows-1252-dos$"
controlla "^server scenario$"
controlla "^diagnostica $doppio:1 eglot-error scenario \[E16\]: la cella del segnale è già occupata"
controlla "^hover .*velocita, campo 2 di 2: velocita.*km/h"
controlla "^simbolo \[stazioni\] 22$"
controlla "^colore \[segnali\] font-lock-function-name-face$"
controlla "^colore segnale font-lock-keyword-face$"
controlla "^colore 7200 font-lock-constant-face$"
controlla "^chiuso nil$"
if grep -q '^errore' "$lavoro/esito.txt"; then esito=1; fi
if [ $esito -ne 0 ]; then
  echo "lsp_emacs: Emacs ha scritto:"
  cat "$lavoro/esito.txt"
  echo "lsp_emacs: e nel suo log:"
  cat "$lavoro/emacs.log"
fi
if ! cmp "$lavoro/atteso.txt" "$treno"; then
  echo "lsp_emacs: il testo salvato non è quello atteso in Windows-1252 con CR LF"
  esito=1
fi
exit $esito
