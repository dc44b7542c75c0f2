#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and fuzzes each for the given number of
# seconds (default 60), in turn or, with -j 2, two at a time; without
# target names, every target. Each starts from its seeds and its regression
# inputs (so these run under the sanitizers too), keeps its corpus in
# fuzz/corpus_lavoro/TARGET/ (a run under a minute, in a scratch folder) and
# its log in build-fuzz/log_fuzz/TARGET.log;
# an input that finds a fault lands in fuzz/artefatti/TARGET/, and goes
# into fuzz/regressioni/TARGET/ once the fault is mended. At the end, one
# line per target: runs, executions per second, processor minutes, coverage
# (cov: edges, ft: features), corpus, and whether it found a fault (then
# the status is 1).
#   fuzz/esegui_fuzz.sh 1800 lsp          # half an hour of the language server
#   fuzz/esegui_fuzz.sh -j 2 300          # five minutes each, two at a time
set -euo pipefail
cd "$(dirname "$0")/.."
paralleli=1
if [[ ${1:-} == -j ]]; then
  paralleli=$2
  shift 2
fi
secondi=${1:-60}
shift || true
tutti=(finitura binari vista decompila accodato check lsp anteprima)
bersagli=("$@")
((${#bersagli[@]} > 0)) || bersagli=("${tutti[@]}")

# The dictionary and the longest input of each target: the drawings and
# decompile want a whole plan (hundreds of kilobytes, one point per metre);
# the decoders learn as much from short files, and run faster on them.
declare -A dizionario=([finitura]=parole [check]=parole [binari]=parti [vista]=parti
  [decompila]=parti [accodato]=accodato [lsp]=lsp [anteprima]=anteprima)
declare -A massimo=([finitura]=200000 [check]=200000 [binari]=32768 [vista]=200000
  [decompila]=200000 [accodato]=65536 [lsp]=65536 [anteprima]=4096)
for b in "${bersagli[@]}"; do
  if [[ -z ${massimo[$b]:-} ]]; then
    echo "esegui_fuzz.sh: bersaglio sconosciuto \"$b\" (ci sono: ${tutti[*]})" >&2
    exit 2
  fi
done

build="build-fuzz"
cmake --preset fuzzing >/dev/null
cmake --build --preset fuzzing --target genera_semi genera_semi_strumento "${bersagli[@]/#/fuzz_}"
"$build/fuzz/genera_semi" "$build/semi" >/dev/null
"$build/fuzz/genera_semi_strumento" "$build/semi" >/dev/null
mkdir -p "$build/log_fuzz"
# A short run (under a minute, as the test command's) starts from the seeds
# and the regression inputs alone, in a scratch corpus: replaying all that
# long runs gathered would take longer than the run itself.
lavoro=fuzz/corpus_lavoro
if ((secondi < 60)); then
  lavoro="$build/corpus_breve"
  rm -rf "$lavoro"
fi

esegui() {
  local b=$1
  mkdir -p "$lavoro/$b" "fuzz/artefatti/$b"
  # The processor time the target used (user and system seconds), as bash
  # measures its children; the line at the end gives it in minutes.
  local TIMEFORMAT='%U %S'
  {
    time "$build/fuzz/fuzz_$b" -max_total_time="$secondi" -timeout=20 -rss_limit_mb=2048 \
      -max_len="${massimo[$b]}" -dict="fuzz/${dizionario[$b]}.dict" \
      -artifact_prefix="fuzz/artefatti/$b/" -print_final_stats=1 \
      "$lavoro/$b" "$build/semi/$b" "fuzz/regressioni/$b" >"$build/log_fuzz/$b.log" 2>&1
  } 2>"$build/log_fuzz/$b.cpu"
}

pids=()
for b in "${bersagli[@]}"; do
  echo "fuzz_$b: $secondi s"
  esegui "$b" &
  pids+=($!)
  if ((${#pids[@]} >= paralleli)); then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || true; done

guasti=0
printf '%-10s %10s %8s %7s %7s %7s %7s  %s\n' bersaglio esecuzioni exec/s cpu_min cov ft corpus esito
for b in "${bersagli[@]}"; do
  log="$build/log_fuzz/$b.log"
  esecuzioni=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  al_secondo=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  ultima=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$ultima")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$ultima")
  corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$ultima")
  cpu=$(awk 'NF == 2 { printf "%.1f", ($1 + $2) / 60 }' "$build/log_fuzz/$b.cpu" 2>/dev/null || true)
  esito=ok
  if grep -qE '^==[0-9]+==|^SUMMARY: |invariante violata|Test unit written' "$log"; then
    esito="GUASTO: vedi $log"
    guasti=1
  fi
  printf '%-10s %10s %8s %7s %7s %7s %7s  %s\n' "$b" "${esecuzioni:-?}" "${al_secondo:-?}" \
    "${cpu:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$esito"
  # A fault's report and its input (libFuzzer writes it in base64 too) go
  # to the error output, so a run on a machine that is thrown away after
  # (the fresh-machine check, CI) still shows what to replay.
  if [[ $esito != ok ]]; then
    tail -n 80 "$log" >&2
  fi
done
exit "$guasti"
