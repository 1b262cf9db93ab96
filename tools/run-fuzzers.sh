#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each on its seed corpus, several at a
# time: run-fuzzers.sh [--built] [build folder] [seconds per target] [build jobs]
# [targets at a time] [seconds for the whole run].
#
# Without --built the script configures and builds a tree of its own for fuzzing (optimised, for
# long runs). With --built the folder is a tree that already holds the fuzz targets, such as the
# sanitizer test tree, which builds them from the same objects as the tests.
#
# Without seconds per target the targets share one time budget for the whole run (by default
# 120 s): each gets its share of the budget times the targets at a time, at least 2 s. So the
# brief run takes about as long however many targets there are.
#
# Every target runs with memory limits (an allocation bomb fails the run) and a time limit per
# input; fuzz/<Target>.options may hold further libFuzzer flags, one a line, which win over the
# defaults. A target must leave nothing behind in the temporary folder: each target runs with a
# fresh temporary folder of its own (TMPDIR), whose listing must be empty again when it ends.
#
# Each run has a folder of its own, named in the script's last line, that it keeps: every
# target's log, and the files a target leaves behind (crash inputs, a leak report) in the
# target's own working folder there, never in the tree. A target fails when it stops with an
# error, and also when its log holds a sanitizer report although it ended normally.
#
# Brief runs (under a minute a target) start from the seeds alone and keep nothing. Longer runs
# keep the new corpus entries outside the tree, in $FUZZ_CORPUS_DIR/<Target> (by default
# ~/.cache/dulcetta3/fuzz-corpus), and start from what earlier runs kept there, for a later
# merge into fuzz/corpus.
set -euo pipefail
built=0
if [ "${1:-}" = "--built" ]; then
  built=1
  shift
fi
build=$(realpath -m "${1:-build/fuzz}")
seconds=${2:-}
jobs=${3:-$(nproc)}
# One target is one thread: as many at a time as there are build jobs.
parallel=${4:-$jobs}
budget=${5:-120}
keepDir=$(realpath -m "${FUZZ_CORPUS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dulcetta3/fuzz-corpus}")
# libFuzzer's default schedule ("entropic") favours the inputs that reach rarely seen code, and
# counts every feature of every input it runs against a list of the rare ones. All features seen
# fewer than 255 times stay on that list, so in a run of a few thousand inputs nearly all of
# them do, and each count searched the list from its start: a screen-level target spent a third
# of its time there and grew slower the more it found. Held at 16 sightings, the list keeps its
# hundred rarest features (plus the ones seen fewer than 16 times), the schedule still steers
# towards them, and the count stays a small part of a run.
defaults=(-malloc_limit_mb=256 -rss_limit_mb=1024 -timeout=30
  -entropic_feature_frequency_threshold=16)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed, the fuzz targets are skipped"
  exit 0
fi
if ! ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi

if [ "$built" -eq 0 ]; then
  # The usual flags for fuzzing: light optimisation and line tables only, enough for the
  # sanitizers' reports to name files and lines; the tree builds in about a fifth less time
  # than with -O2 and full debug information.
  fuzzFlags="-O1 -gline-tables-only -DNDEBUG"
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="$fuzzFlags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$fuzzFlags" \
    -DDULCETTA3_FUZZ=ON -DDULCETTA3_TESTS=OFF -DDULCETTA3_BENCH=OFF
  cmake --build "$build" -j "$jobs" --target $(for f in fuzz/*.cpp; do n=$(basename "$f" .cpp); printf 'fuzz_%s ' "$n"; done)
fi
for f in fuzz/*.cpp; do
  n=$(basename "$f" .cpp)
  if [ ! -x "$build/fuzz/fuzz_$n" ]; then
    echo "fuzz: $build/fuzz/fuzz_$n is not built" >&2
    exit 1
  fi
done

export DULCETTA3_NONINTERACTIVE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
runDir=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/dulcetta3-fuzzrun-XXXXXX")")
# What the sanitizers print when they find something, whether or not they stop the program.
sanitizerReport='runtime error:|(ERROR|WARNING|SUMMARY): [A-Za-z]*Sanitizer:'

# Runs one target in its own working folder $runDir/<Target>; its output goes to
# $runDir/<Target>.log, its verdict to <Target>.result.
run_target() {
  local name=$1
  local tmp="$runDir/$name.tmp" work="$runDir/$name.corpus" here="$runDir/$name"
  local corpora=()
  mkdir -p "$tmp" "$work" "$here"
  if [ "$seconds" -ge 60 ]; then
    mkdir -p "$keepDir/$name"
    corpora=("$keepDir/$name")
  else
    corpora=("$work")
  fi
  # Absolute paths: a target may make its own folder the working folder.
  [ -d "fuzz/corpus/$name" ] && corpora+=("$PWD/fuzz/corpus/$name")
  local options=()
  if [ -f "fuzz/$name.options" ]; then
    mapfile -t options < <(grep -v '^[[:space:]]*\(#\|$\)' "fuzz/$name.options")
  fi
  local rc=0
  # New entries go to the first corpus folder; the seeds are only read.
  (cd "$here" && TMPDIR="$tmp" "$build/fuzz/fuzz_$name" "${defaults[@]}" "${options[@]}" \
    -artifact_prefix="$here/" -max_total_time="$seconds" -print_final_stats=1 "${corpora[@]}") \
    >"$runDir/$name.log" 2>&1 || rc=$?
  local left
  left=$(ls -A "$tmp")
  if [ "$rc" -eq 0 ] && [ -n "$left" ]; then
    echo "fuzz: $name left files in its temporary folder: $left" >>"$runDir/$name.log"
    rc=1
  fi
  if [ "$rc" -eq 0 ] && grep -Eq "$sanitizerReport" "$runDir/$name.log"; then
    echo "fuzz: $name ended normally, but its log holds a sanitizer report" >>"$runDir/$name.log"
    rc=1
  fi
  # The corpus of a brief run and the temporary folder are not kept; what the target left in
  # its working folder is.
  rm -rf "$tmp" "$work"
  rmdir "$here" 2>/dev/null || true
  echo "$rc" >"$runDir/$name.result"
}

names=()
for f in fuzz/*.cpp; do
  names+=("$(basename "$f" .cpp)")
done
if [ -z "$seconds" ]; then
  seconds=$((budget * parallel / ${#names[@]}))
  [ "$seconds" -ge 2 ] || seconds=2
fi
echo "fuzz: ${#names[@]} targets for ${seconds}s each, $parallel at a time"
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
wait || true

failed=()
printf '%-22s %10s %8s %8s %8s\n' target runs exec/s cov ft
for name in "${names[@]}"; do
  log="$runDir/$name.log"
  rc=$(cat "$runDir/$name.result" 2>/dev/null || echo 1)
  # A log without statistics (a target that stopped early) leaves its columns empty.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -n 1 | cut -d' ' -f2)
  ft=$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -n 1 | cut -d' ' -f2)
  printf '%-22s %10s %8s %8s %8s\n' "$name" "${runs:--}" "${rate:--}" "${cov:--}" "${ft:--}"
  if [ "$rc" -ne 0 ]; then
    failed+=("$name")
    echo "fuzz: $name FAILED (exit $rc):"
    # The sanitizer's report first, where it is not among the last lines.
    (grep -E -m 1 -A 8 "$sanitizerReport" "$log" || true) | sed 's/^/    /'
    tail -n 40 "$log" | sed 's/^/    /'
  fi
done

if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}; logs and crash inputs in $runDir"
  exit 1
fi
echo "fuzz: every target survived; logs in $runDir"
