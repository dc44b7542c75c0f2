#!/usr/bin/env bash
# Builds and runs every test: the development build (with the Windows build
# under Wine), the Release build that users get, the release files made from
# both and tried as authors get them (tests/rilascio.sh), a short fuzzing run
# of every reader of outside bytes (12 s each), then the whole suite again
# with AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors in
# all of them (CMakePresets.json). At the end, for the record, the whole-process
# benchmark (bench/confronto.sh), which never fails on a figure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dipendenze.sh test

for preset in default release; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# The release files, from the Release build and the Windows build that the
# default preset's tests made, checked as authors get them.
P1_BUILD_WINDOWS=build/windows/build scripts/rilascio.sh build-release/rilascio
tests/rilascio.sh build-release/rilascio

fuzz/esegui_fuzz.sh "${P1_SECONDI_FUZZ:-12}"

cmake --preset sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers

bench/confronto.sh build-release build/windows/build
