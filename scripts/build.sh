#!/usr/bin/env bash
# Configures and builds Kestrune into build/ (a runnable program folder): the targets
# named, or everything (the program, its tests and benchmarks) when none is named.
#   bash scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build build -j"$(nproc)" "${targets[@]}"
