#!/usr/bin/env bash
# The release files of scripts/rilascio.sh as authors get them:
#   - SHA256SUMS verifies the three files, whose names carry the version that
#     their scenario prints;
#   - the Debian package holds exactly the tool, its bases, the manual, the
#     Debian copyright and changelog, the manual page and the Vim files;
#     depends on the C library and the X libraries only (dpkg-shlibdeps); lintian
#     reports no error; the archive holds the same files;
#   - the tool of the archive, unpacked anywhere, writes the scenario's texts,
#     makes a Linux package of them, and that package writes the files that
#     compile gives;
#   - with P1_PROVA_INSTALLAZIONE=1, as root, where progetto1 is not
#     installed (the fresh-machine check): the package installs with dpkg -i,
#     and then again with apt-get install ./FILE; the installed tool does the
#     same, man scenario shows the page, Debian's Vim knows the texts; the
#     package is removed at the end;
#   - the zip, unpacked in a folder whose name is outside the ANSI code page,
#     holds the programs, the manual, the extension, LEGGIMI and LICENZA, and
#     its scenario.exe, under Wine, makes a package from the Progetto1.exe
#     beside it, which runs and writes the same files.
#   tests/rilascio.sh CARTELLA
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cartella=$(cd "$1" && pwd)
lavoro=$(mktemp -d)
installato=0
fine() {
  if [ "$installato" = 1 ]; then apt-get purge -y progetto1 >/dev/null 2>&1 || true; fi
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$lavoro"
}
trap fine EXIT
export LC_ALL=C.UTF-8

echo "== le somme di controllo"
(cd "$cartella" && sha256sum -c SHA256SUMS)
deb=$(cd "$cartella" && ls progetto1_*_amd64.deb)
versione=${deb#progetto1_}
versione=${versione%_amd64.deb}
deb=$cartella/$deb
tgz=$cartella/progetto1-$versione-linux-x86_64.tar.gz
zip=$cartella/progetto1-$versione-windows.zip
for f in "$tgz" "$zip"; do [ -f "$f" ] || { echo "manca $f"; exit 1; }; done
elenco_somme=$(awk '{print $2}' "$cartella/SHA256SUMS" | sort)
atteso_somme=$(printf '%s\n' "$(basename "$deb")" "$(basename "$tgz")" "$(basename "$zip")" | sort)
[ "$elenco_somme" = "$atteso_somme" ] || { echo "SHA256SUMS: [$elenco_somme]"; exit 1; }

# The files of a Linux release, relative to the prefix.
attesi_linux() {
  printf '%s\n' bin/scenario libexec/progetto1/Progetto1 libexec/progetto1/Progetto1.exe \
    share/doc/progetto1/copyright share/doc/progetto1/changelog.gz share/man/man1/scenario.1.gz
  for f in "$radice"/docs/*.md; do echo "share/doc/progetto1/$(basename "$f")"; done
  for d in vim/vimfiles nvim/site; do
    (cd "$radice/editors/vim" && find . -type f -printf "share/$d/%P\n")
  done
}
attesi=$(attesi_linux | sort)

echo "== $(basename "$deb")"
dpkg-deb -f "$deb" Package Version Architecture Depends
[ "$(dpkg-deb -f "$deb" Version)" = "$versione" ] || { echo "versione diversa"; exit 1; }
dipendenze=$(dpkg-deb -f "$deb" Depends)
for d in libc6 libx11-6 libxft2; do
  grep -qE "(^|, )$d( |,|$)" <<<"$dipendenze" || { echo "Depends senza $d: $dipendenze"; exit 1; }
done
# The C++ runtime is linked into both programs.
if grep -qE "libstdc\+\+|libgcc" <<<"$dipendenze"; then
  echo "Depends con il runtime del C++: $dipendenze"
  exit 1
fi
elenco_deb=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort)
if [ "$elenco_deb" != "$attesi" ]; then
  echo "file del pacchetto Debian:"
  diff <(echo "$attesi") <(echo "$elenco_deb") || true
  exit 1
fi
echo "lintian:"
lintian --fail-on error --display-level '>=warning' "$deb"

echo "== $(basename "$tgz")"
cima=progetto1-$versione-linux-x86_64
elenco_tgz=$(tar -tzf "$tgz" | grep -v '/$' | sed "s|^$cima/||" | sort)
[ "$elenco_tgz" = "$attesi" ] || { diff <(echo "$attesi") <(echo "$elenco_tgz") || true; exit 1; }
mkdir "$lavoro/archivio"
tar -xzf "$tgz" -C "$lavoro/archivio"
dpkg-deb -x "$deb" "$lavoro/deb"
for f in $attesi; do cmp "$lavoro/archivio/$cima/$f" "$lavoro/deb/usr/$f"; done
echo "gli stessi file, uguali byte per byte"

# prova_strumento SCENARIO DIR: the tool's version, texts, package; the
# package run in an empty folder writes the three files that compile gives.
prova_strumento() {
  local scenario=$1 dir=$2
  mkdir -p "$dir/pacchetto"
  [ "$("$scenario" --version)" = "scenario $versione" ] ||
    { echo "$scenario --version: $("$scenario" --version)"; exit 1; }
  (cd "$dir" && "$scenario" texts --out testi >/dev/null)
  (cd "$dir" && "$scenario" package --texts testi --name Corsanta --number 7402 \
    --out pacchetto/Corsanta >/dev/null)
  (cd "$dir" && "$scenario" compile --line testi/Corsanta_linea.txt \
    --train testi/Corsanta_7402-.txt --name Corsanta --number 7402 --out compilati >/dev/null)
  (cd / && env -u DISPLAY "$dir/pacchetto/Corsanta")
  for f in Corsanta_linea.dat Corsanta_7402.sim Corsanta_7402.dat; do
    cmp "$dir/compilati/$f" "$dir/pacchetto/$f"
  done
  for f in Corsanta_7402_scheda_treno.txt Corsanta_7402_note.txt; do
    [ -s "$dir/pacchetto/$f" ] || { echo "il pacchetto non ha scritto $f"; exit 1; }
  done
  echo "$scenario: versione, texts, package; il pacchetto scrive i file di compile"
}
prova_strumento "$lavoro/archivio/$cima/bin/scenario" "$lavoro/da_archivio"

echo "== installazione"
if [ "${P1_PROVA_INSTALLAZIONE:-0}" != 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "non provata: serve P1_PROVA_INSTALLAZIONE=1 da root (la prova su una macchina nuova)"
elif dpkg-query -W -f='${Status}' progetto1 2>/dev/null | grep -q "ok installed"; then
  echo "progetto1 è già installato su questa macchina: non lo tocco" >&2
  exit 1
else
  installato=1
  dpkg -i "$deb"
  prova_strumento /usr/bin/scenario "$lavoro/installato"
  man -P cat scenario >"$lavoro/man.txt"
  for s in NOME SINTESI SOTTOCOMANDI "scenario $versione"; do
    grep -q "$s" "$lavoro/man.txt" || { echo "man scenario senza \"$s\""; exit 1; }
  done
  echo "man scenario: $(wc -l <"$lavoro/man.txt") righe"
  # Debian's Vim, with no configuration, finds the file type and the syntax.
  cp "$lavoro/installato/testi/Corsanta_linea.txt" "$lavoro/Corsanta_linea.txt"
  vim -u NONE -N -es -c 'filetype on' -c 'syntax on' -c "edit $lavoro/Corsanta_linea.txt" \
    -c 'execute (&filetype ==# "scenario" && get(b:, "current_syntax", "") ==# "scenario") ? "qa!" : "cq!"'
  echo "vim: file type e sintassi scenario"
  dpkg -r progetto1
  [ ! -e /usr/bin/scenario ] || { echo "dpkg -r ha lasciato /usr/bin/scenario"; exit 1; }
  apt-get install -y "$deb"
  prova_strumento /usr/bin/scenario "$lavoro/apt"
  apt-get purge -y progetto1
  installato=0
fi

echo "== $(basename "$zip") sotto Wine"
for strumento in wine xvfb-run; do
  command -v "$strumento" >/dev/null 2>&1 || { echo "manca $strumento"; exit 1; }
done
export WINEPREFIX="$lavoro/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
win="$lavoro/Città 日本語 è"
mkdir -p "$win"
(cd "$win" && cmake -E tar xf "$zip")
cima=progetto1-$versione-windows
elenco_zip=$(cd "$win/$cima" && find . -type f -printf '%P\n' | sort)
attesi_zip=$(
  printf '%s\n' scenario.exe Progetto1.exe LEGGIMI.txt LICENZA.txt "scenario-$versione.vsix"
  for f in "$radice"/docs/*.md; do
    echo "manuale/$(basename "$f")"
    echo "manuale/$(basename "$f" .md).html"
  done
)
attesi_zip=$(sort <<<"$attesi_zip")
[ "$elenco_zip" = "$attesi_zip" ] || { diff <(echo "$attesi_zip") <(echo "$elenco_zip") || true; exit 1; }
grep -q "$versione" "$win/$cima/LEGGIMI.txt"
dir=$win/$cima
wine_in() { (cd "$dir" && wine "$dir/scenario.exe" "$@" </dev/null); }
[ "$(wine_in --version | tr -d '\r')" = "scenario $versione" ]
# LEGGIMI's three commands as written, in the unpacked folder; the package
# that the last one writes then runs in a folder of its own.
mapfile -t comandi < <(sed -n 's/^  scenario\.exe \([a-z].*\)/\1/p' "$dir/LEGGIMI.txt" | tr -d '\r')
[ ${#comandi[@]} -eq 3 ] || { echo "LEGGIMI.txt: ${#comandi[@]} comandi invece di 3"; exit 1; }
for c in "${comandi[@]}"; do
  read -r -a argomenti <<<"$c"
  wine_in "${argomenti[@]}" >"$lavoro/leggimi.log" 2>&1 ||
    { echo "LEGGIMI.txt: scenario.exe $c"; cat "$lavoro/leggimi.log"; exit 1; }
  echo "LEGGIMI.txt: scenario.exe $c"
done
mkdir "$dir/pacchetto"
mv "$dir/Corsanta.exe" "$dir/pacchetto/"
(cd / && xvfb-run -a wine "$dir/pacchetto/Corsanta.exe" >"$lavoro/corsanta.log" 2>&1 </dev/null) ||
  { cat "$lavoro/corsanta.log"; exit 1; }
for f in Corsanta_linea.dat Corsanta_7402.sim Corsanta_7402.dat; do
  cmp "$lavoro/da_archivio/compilati/$f" "$dir/pacchetto/$f"
done
echo "scenario.exe in \"$dir\": il pacchetto scritto dal Progetto1.exe accanto gira e scrive i file di compile"
