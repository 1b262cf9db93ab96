#!/usr/bin/env bash
# Only platform/ talks to SDL and the operating system: fails, naming each line, when a file
# under framework/ or game/ includes an SDL header or one of the system headers below. Then
# checks that includes point one way between the rooms of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
pattern+='(SDL[^>"]*|unistd\.h|sys/[^>"]*|dirent\.h|fcntl\.h|strings\.h|pthread\.h|signal\.h|dlfcn\.h|X11/[^>"]*)[>"]'

if found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    "$pattern" framework game); then
  echo "check-includes: only platform/ may include SDL or operating-system headers:" >&2
  echo "$found" >&2
  exit 1
fi
echo "check-includes: framework/ and game/ include no SDL or operating-system headers"

# Includes point one way between the rooms (tools/include-rooms.txt names the order and the
# exceptions).
python3 tools/check-rooms.py
