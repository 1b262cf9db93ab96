#!/usr/bin/env bash
# Only platform/ talks to SDL and the operating system: fails, naming each line, when a file
# under framework/ or game/ includes an SDL header or one of the system headers below. Then
# checks that includes and library links point one way between the rooms of the tree.
# The links are read from a tree that CMake configures (nothing is built) in the folder given,
# build/includes by default.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build/includes}

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
pattern+='(SDL[^>"]*|unistd\.h|sys/[^>"]*|dirent\.h|fcntl\.h|strings\.h|pthread\.h|signal\.h|dlfcn\.h|X11/[^>"]*)[>"]'

if found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    "$pattern" framework game); then
  echo "check-includes: only platform/ may include SDL or operating-system headers:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check-includes: framework/ and game/ include no SDL or operating-system headers"

# CMake's own account of the libraries: the file API's code model names each target's sources,
# the graph (--graphviz) each target's link line.
mkdir -p "$tree/.cmake/api/v1/query"
touch "$tree/.cmake/api/v1/query/codemodel-v2"
printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
  >"$tree/CMakeGraphVizOptions.cmake"
if ! cmake -S . -B "$tree" -G Ninja -DDULCETTA3_TESTS=OFF -DDULCETTA3_BENCH=OFF \
    --graphviz="$tree/links.dot" >"$tree/configure.log" 2>&1; then
  echo "check-includes: configuring $tree failed:" >&2
  cat "$tree/configure.log" >&2
  exit 1
fi

# Includes and links point one way between the rooms (tools/include-rooms.txt names the order
# and the exceptions).
python3 tools/check-rooms.py --links "$tree"
