#!/usr/bin/env bash
# Makes the release files in CARTELLA with cpack, from the Release build
# (build-release) and the Windows build (build-windows), building them first
# where needed (with their presets):
#   progetto1-VERSIONE-windows.zip        scenario.exe, Progetto1.exe, the manual
#                                         (Markdown and HTML), the VS Code
#                                         extension, LEGGIMI.txt, LICENZA.txt
#   progetto1_VERSIONE_amd64.deb          scenario, its bases, the manual, the
#                                         manual page and the Vim files, under /usr
#   progetto1-VERSIONE-linux-x86_64.tar.gz  the same files as the .deb
#   SHA256SUMS                            the three files' checksums
# What each holds is declared in cmake/rilascio.cmake. Other build folders may
# be named (the test command uses the ones it has already built):
#   P1_BUILD_LINUX=build-release P1_BUILD_WINDOWS=build-windows scripts/rilascio.sh CARTELLA
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ne 1 ]; then
  echo "uso: $0 CARTELLA" >&2
  exit 2
fi
mkdir -p "$1"
cartella=$(cd "$1" && pwd)
cd "$radice"
scripts/dipendenze.sh test
linux=$(realpath -m "${P1_BUILD_LINUX:-build-release}")
windows=$(realpath -m "${P1_BUILD_WINDOWS:-build-windows}")

if [ ! -f "$linux/CMakeCache.txt" ]; then cmake --preset release -B "$linux"; fi
cmake --build "$linux" -j2
if [ ! -f "$windows/CMakeCache.txt" ]; then cmake --preset windows -B "$windows"; fi
cmake --build "$windows" -j2

versione=$("$linux/tools/scenario" --version | cut -d' ' -f2)
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

# The VS Code extension goes into the zip's folder beside the programs.
mkdir -p "$lavoro/aggiunte"
vsix=$(scripts/estensione_vscode.sh "$lavoro/vsix" "$versione")
cp "$vsix" "$lavoro/aggiunte/"

(cd "$lavoro" && cpack --config "$linux/CPackConfig.cmake" -B "$lavoro/linux")
(cd "$lavoro" && cpack --config "$windows/CPackConfig.cmake" -B "$lavoro/windows" \
  -D "CPACK_INSTALLED_DIRECTORIES=$lavoro/aggiunte;.")

file=(
  "progetto1-$versione-windows.zip"
  "progetto1_${versione}_amd64.deb"
  "progetto1-$versione-linux-x86_64.tar.gz"
)
for f in "${file[@]}"; do
  trovato=$(find "$lavoro/linux" "$lavoro/windows" -maxdepth 1 -name "$f" | head -1)
  if [ -z "$trovato" ]; then
    echo "rilascio: cpack non ha scritto $f" >&2
    exit 1
  fi
  # Written beside its name and renamed, as every file of the project.
  cp "$trovato" "$cartella/.$f.tmp"
  mv -f "$cartella/.$f.tmp" "$cartella/$f"
done
(cd "$cartella" && sha256sum "${file[@]}" >.SHA256SUMS.tmp && mv -f .SHA256SUMS.tmp SHA256SUMS)
for f in "${file[@]}" SHA256SUMS; do echo "$cartella/$f"; done
