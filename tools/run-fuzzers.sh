#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each briefly on its seed corpus.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-10}
jobs=${3:-$(nproc)}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed, the fuzz targets are skipped"
  exit 0
fi
if ! ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDULCETTA3_FUZZ=ON -DDULCETTA3_TESTS=OFF -DDULCETTA3_BENCH=OFF
cmake --build "$build" -j "$jobs" --target $(for f in fuzz/*.cpp; do n=$(basename "$f" .cpp); printf 'fuzz_%s ' "$n"; done)

export DULCETTA3_NONINTERACTIVE=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
for f in fuzz/*.cpp; do
  name=$(basename "$f" .cpp)
  corpus="fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
  echo "fuzz: $name for ${seconds}s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 12
  rc=${PIPESTATUS[0]}
  rm -rf "$work"
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $name FAILED"
    exit "$rc"
  fi
done
echo "fuzz: every target survived"
