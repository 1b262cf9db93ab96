#!/usr/bin/env bash
# What `make test` runs, phase by phase: set-up (packages, the include check, configuring),
# build, headless tests, window tests, fuzz run. Stops at the first phase that fails and always
# ends with a table of the seconds each phase took, so that every log shows where its time went.
#   run-tests.sh <build folder> <jobs> <window-test jobs> <fuzz seconds> <fuzz parallel>
#     <fuzz budget> [phases to run, by name; all of them by default]
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 jobs=$2 guiJobs=$3 fuzzSeconds=$4 fuzzParallel=$5 fuzzBudget=$6
wanted=" ${7:-set-up build headless-tests window-tests fuzz-run} "

export DULCETTA3_NONINTERACTIVE=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

phases=() seconds=() results=()
start=$(date +%s)

summary() {
  echo
  echo "test phases:"
  local i
  for i in "${!phases[@]}"; do
    printf '  %-16s %6ss  %s\n' "${phases[$i]}" "${seconds[$i]}" "${results[$i]}"
  done
  printf '  %-16s %6ss\n' total "$(($(date +%s) - start))"
}
trap summary EXIT

# run_phase <name> <command...>: runs the command, records its seconds and verdict, and stops
# the run when it fails.
run_phase() {
  local name=$1
  shift
  [[ "$wanted" == *" $name "* ]] || return 0
  local begin rc=0
  begin=$(date +%s)
  echo "=== $name"
  "$@" || rc=$?
  phases+=("$name")
  seconds+=("$(($(date +%s) - begin))")
  if [ "$rc" -ne 0 ]; then
    results+=("FAILED (exit $rc)")
    exit "$rc"
  fi
  results+=(passed)
}

# The tree is built with line tables only, all the sanitizers' reports need to name files and
# lines: full debug information made every test program about 150 MB, the tree about 30 GB, and
# its links the slowest steps. It is lightly optimised (-O1, as the sanitizers advise): its
# compile takes about a third longer than at -O0, and the tests that play the game run 1.6 times
# as fast, the career's the longest of them. Configure a tree of your own with -g -O0 to step
# through a test.
set_up() {
  bash tools/setup.sh &&
    bash tools/check-includes.sh &&
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDULCETTA3_SANITIZE=ON \
      -DDULCETTA3_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1"
}

headless_tests() {
  (cd "$build" && ctest --output-on-failure -j "$jobs" -LE gui)
}

# The window tests run after the others, in parallel too: each brings its own X server. Each
# may run a second time: they drive a real X server with real input on a machine the other
# window tests load, where an event now and then arrives late. A test that fails on its own
# fails twice.
window_tests() {
  (cd "$build" && ctest --output-on-failure -j "$guiJobs" -L gui --repeat until-pass:2)
}

run_phase set-up set_up
run_phase build cmake --build "$build" -j "$jobs"
run_phase headless-tests headless_tests
run_phase window-tests window_tests
run_phase fuzz-run bash tools/run-fuzzers.sh --built "$build" "$fuzzSeconds" "$jobs" \
  "$fuzzParallel" "$fuzzBudget"
